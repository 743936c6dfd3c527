#pragma once

#include "service_orders/recibopagamentoos.h"

#include "platform/textprint/textpreview.h"

#include <QApplication>
#include <QList>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

// The receipt of tests/data/textprint/controle_pagamento.txt: an order of
// 1.234,50 paid in cash without discount by a customer with an accented
// name.
inline ravero::ReciboPagamentoOS::Dados reciboDeExemplo()
{
    ravero::ReciboPagamentoOS::Dados d;
    d.loja = QStringLiteral("OFICINA MODELO");
    d.controle = QStringLiteral("1234");
    d.data = QDate(2026, 12, 9);
    d.hora = QStringLiteral("14:05:09");
    d.codigoCliente = QStringLiteral("77");
    d.nomeCliente = QStringLiteral("JOÃO DA SILVA");
    d.valor = 1234.5;
    d.desconto = 0;
    d.valorPago = 1234.5;
    d.tipoPagamento = QStringLiteral("DINHEIRO");
    return d;
}

// Where each text of that receipt lands on its page of 48 columns, as one
// test row each (columns line, column, text, expanded); `semAcentos` gives
// the texts as the printer gets them.
inline void linhasEColunasDoReciboDeExemplo(bool semAcentos)
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expanded");
    auto row = [semAcentos](const char *name, int line, int column, const char *text, bool expanded) {
        const QString t = QString::fromUtf8(text);
        QTest::newRow(name) << line << column << (semAcentos ? ravero::TextCharset::transliterate(t) : t) << expanded;
    };
    row("loja", 1, 11, "OFICINA MODELO", true); // 28 columns centred on column 25
    row("título", 2, 1, "CONTROLE DE PAGAMENTO", true); // 42 columns centred on column 5
    row("controle", 4, 1, "Nº..: 1234", false);
    row("data", 4, 14, "Data: 09/12/2026", false);
    row("hora", 4, 33, "Hora: 14:05:09", false);
    row("cliente", 6, 1, "Cliente : 77", false);
    row("nome", 6, 22, " - : JOÃO DA SILVA", false);
    row("rótulo valor", 8, 1, "Valor Total R$     ", false);
    row("valor", 8, 20, "      1.234,50", true);
    row("rótulo desconto", 9, 1, "Desconto    R$     ", false);
    row("desconto", 9, 20, "          0,00", true);
    row("rótulo pago", 10, 1, "Valor Pago  R$     ", false);
    row("pago", 10, 20, "      1.234,50", true);
    row("forma", 12, 1, "Forma de Pagamento.:DINHEIRO", false);
    row("obrigado", 14, 13, "Obrigado pela preferência", false);
    row("volte sempre", 15, 19, "VOLTE SEMPRE", false);
    for (int line : {3, 5, 7, 11, 13, 16})
        QTest::addRow("traço da linha %d", line) << line << 1 << QString(48, u'-') << false;
    row("branco da última linha", 24, 1, " ", false);
}

// Runs `look` on the print preview once it is shown, then closes it, as the
// user would after looking.
inline void quandoOPreviewAbrir(std::function<void(ravero::TextPreview &)> look)
{
    QTimer::singleShot(0, [look] {
        auto closeIt = qScopeGuard([] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        if (auto *preview = qobject_cast<ravero::TextPreview *>(QApplication::activeModalWidget()))
            look(*preview);
    });
}
