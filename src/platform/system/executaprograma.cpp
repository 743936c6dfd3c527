#include "platform/system/executaprograma.h"

#include "platform/dialogs/abort.h"
#include "platform/dialogs/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace ravero {

namespace {

bool processoVivo(qint64 pid)
{
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!h)
        return false;
    const bool vivo = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return vivo;
#else
    // a detached process is reaped by the system, so a finished one is gone
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

} // namespace

QString localizaPrograma(const QString &arquivo, const QString &pasta)
{
    const QDir dir(pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta);
    const QString caminho = dir.absoluteFilePath(arquivo);
    if (QFileInfo(caminho).isFile())
        return caminho;
#ifndef Q_OS_WIN
    if (caminho.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString semExtensao = caminho.chopped(4);
        if (QFileInfo(semExtensao).isFile())
            return semExtensao;
    }
#endif
    return QString();
}

void ExecutaPrograma(const QString &arquivo, const QString &usuario, const QString &descricao,
                     const QString &pasta)
{
    const QString programa = localizaPrograma(arquivo, pasta);
    if (programa.isEmpty()) {
        Dialogs::instance().message(descricao + QStringLiteral(" não instalado"), QStringLiteral("ERRO"),
                                    Dialogs::Icon::Error);
        abortSilently();
    }

    const QString parametros = QStringLiteral("ZOVIROsistemas ") + usuario;
    QProcess processo;
    processo.setProgram(programa);
#ifdef Q_OS_WIN
    processo.setNativeArguments(parametros);
#else
    // the words of the command line, as the other program would see them on
    // Windows
    processo.setArguments(QProcess::splitCommand(parametros));
#endif
    qint64 pid = 0;
    if (!processo.startDetached(&pid) || pid <= 0)
        return;

    // QCoreApplication::exit() ends every running event loop, this one too,
    // so a request to quit also ends the wait
    QEventLoop espera;
    QTimer sonda;
    sonda.setInterval(100);
    QObject::connect(&sonda, &QTimer::timeout, &espera, [&] {
        if (!processoVivo(pid))
            espera.quit();
    });
    if (!processoVivo(pid))
        return;
    sonda.start();
    espera.exec();
}

} // namespace ravero
