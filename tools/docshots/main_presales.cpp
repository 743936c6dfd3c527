// Pictures of the pre-sale listing, its receipt preview and the receipt as
// PDF, taken from the demo shop, for the documentation.
#include "data/tdm.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/abort.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportpreview.h"
#include "platform/widgets/upperlineedit.h"
#include "presales/tfrml_notasreimpressao.h"
#include "presales/trptreciboNotas002.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

using namespace ravero;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravero"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Both the ini file and the output folder are required. Without them the program exits with
    // code 2.
    if (argc < 3) {
        qWarning("uso: docshots_presales <Vadir.ini> <pasta de saída>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    TDM dm;
    // The data module is set up from the given ini file, so the shots show the shop that file
    // points to.
    dm.DataModuleCreate(QString::fromLocal8Bit(argv[1]));

    TFrmL_NotasReImpressao lista;
    lista.resize(1000, 600);
    lista.show();
    lista.edtLocalizar->setText(QStringLiteral("1"));
    // Runs the search for "1" through the button handler, then selects row 1.
    lista.BitBtn3Click();
    lista.axSaida->setCurrentRow(1);
    // Lets the selection and the loaded rows paint before the grab.
    app.processEvents();
    lista.grab().save(out.filePath(QStringLiteral("prevenda-listagem.png")));

    // The id of the selected row, converted to an integer and then to text, chooses the note for
    // the receipt.
    const QString nota = QString::number(qint64(lista.axSaida->number(QStringLiteral("id"))));
    TRptReciboNotas002 recibo(DM->MyConnection1, nota);
    // The PDF is written straight from the report layout, without any preview.
    ReportExport::save(recibo.report().layout(), out.filePath(QStringLiteral("recibo-prevenda.pdf")),
                       ReportExport::Format::Pdf);
    // The timer is armed before the preview opens, because the preview blocks. After 300 ms it
    // grabs the modal window and closes it, which lets preview return. If no modal window is open
    // by then, nothing closes it.
    QTimer::singleShot(300, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            w->grab().save(out.filePath(QStringLiteral("prevenda-recibo-preview.png")));
            w->close();
        }
    });
    recibo.preview(&lista);
    return 0;
}
