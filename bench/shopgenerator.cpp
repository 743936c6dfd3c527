/*
 * Fills a shop database of a chosen scale with set-based SQL: each table gets one INSERT … SELECT
 * over a seq_1_to_N sequence table, and every varied column is computed on the server from CRC32
 * of the seed, a salt and the row number, so a seed and scale give the same rows on every run.
 * countsFor turns the scale into row counts; h, pick, data, nomeCliente and descricaoProduto only
 * build SQL expression text, which fill splices into its statements. fill empties the tables,
 * inserts parents before the children that read them, analyzes the tables and writes a mark into
 * configuracao last. isFilled checks that mark and two row counts, so a finished fill can be
 * reused.
 */
#include "bench/shopgenerator.h"

#include <QStringList>
#include <cmath>

namespace ravero::bench {

namespace {

// Rows at this scale, rounded and never below 1: scale 0.01 turns 200000 into 2000, and scale
// 0.000001 turns 20000 into 0.02, which rounds to 0 and is raised to 1.
qint64 scaled(double scale, qint64 full)
{
    return std::max<qint64>(1, qint64(std::llround(double(full) * scale)));
}

// Makes a SQL string literal with inner quotes doubled, so A'B becomes 'A''B'.
QString quoted(const QString &s)
{
    QString out = s;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// The shop's reference day: every date lies before it.
const QString kHoje = QStringLiteral("DATE'2026-12-01'");

// MARIA, the first entry, is also the name the quote screen types into its customer box.
const QStringList kPrenomes
    = {QStringLiteral("MARIA"), QStringLiteral("JOSE"), QStringLiteral("ANA"), QStringLiteral("JOAO"),
        QStringLiteral("ANTONIO"), QStringLiteral("FRANCISCO"), QStringLiteral("CARLOS"), QStringLiteral("PAULO"),
        QStringLiteral("PEDRO"), QStringLiteral("LUCAS"), QStringLiteral("LUIZ"), QStringLiteral("MARCOS"),
        QStringLiteral("LUIS"), QStringLiteral("GABRIEL"), QStringLiteral("RAFAEL"), QStringLiteral("DANIEL"),
        QStringLiteral("MARCELO"), QStringLiteral("BRUNO"), QStringLiteral("EDUARDO"), QStringLiteral("FELIPE"),
        QStringLiteral("RAIMUNDO"), QStringLiteral("RODRIGO"), QStringLiteral("FRANCISCA"), QStringLiteral("ANTONIA"),
        QStringLiteral("ADRIANA"), QStringLiteral("JULIANA"), QStringLiteral("MARCIA"), QStringLiteral("FERNANDA"),
        QStringLiteral("PATRICIA"), QStringLiteral("ALINE"), QStringLiteral("SANDRA"), QStringLiteral("CAMILA")};
const QStringList kSobrenomes
    = {QStringLiteral("SILVA"), QStringLiteral("SANTOS"), QStringLiteral("OLIVEIRA"), QStringLiteral("SOUZA"),
        QStringLiteral("RODRIGUES"), QStringLiteral("FERREIRA"), QStringLiteral("ALVES"), QStringLiteral("PEREIRA"),
        QStringLiteral("LIMA"), QStringLiteral("GOMES"), QStringLiteral("COSTA"), QStringLiteral("RIBEIRO"),
        QStringLiteral("MARTINS"), QStringLiteral("CARVALHO"), QStringLiteral("ALMEIDA"), QStringLiteral("LOPES"),
        QStringLiteral("SOUSA"), QStringLiteral("FERNANDES"), QStringLiteral("VIEIRA"), QStringLiteral("BARBOSA")};
// Five connectors, two of them empty, so two picks in five put no connector between the first name
// and the surname; the others end in a space so the surname follows directly.
const QStringList kLigacoes
    = {QString(), QString(), QStringLiteral("DA "), QStringLiteral("DOS "), QStringLiteral("DE ")};
const QStringList kRuas = {QStringLiteral("RUA BARAO DE JAGUARA"), QStringLiteral("AV FRANCISCO GLICERIO"),
    QStringLiteral("RUA TREZE DE MAIO"), QStringLiteral("AV JOHN BOYD DUNLOP"), QStringLiteral("RUA DR QUIRINO"),
    QStringLiteral("AV ANDRADE NEVES"), QStringLiteral("RUA CONCEICAO"), QStringLiteral("AV BRASIL"),
    QStringLiteral("RUA SAO CARLOS"), QStringLiteral("RUA DAS PALMEIRAS"), QStringLiteral("AV DAS AMOREIRAS"),
    QStringLiteral("RUA TIRADENTES"), QStringLiteral("RUA SETE DE SETEMBRO"), QStringLiteral("AV PRINCESA D OESTE"),
    QStringLiteral("RUA JOSE PAULINO"), QStringLiteral("RUA DOS EXPEDICIONARIOS")};
const QStringList kBairros = {QStringLiteral("CENTRO"), QStringLiteral("CAMBUI"), QStringLiteral("TAQUARAL"),
    QStringLiteral("BOTAFOGO"), QStringLiteral("JARDIM PROENCA"), QStringLiteral("VILA INDUSTRIAL"),
    QStringLiteral("SOUSAS"), QStringLiteral("BARAO GERALDO"), QStringLiteral("JARDIM DO TREVO"),
    QStringLiteral("PARQUE ITALIA"), QStringLiteral("VILA TEIXEIRA"), QStringLiteral("JARDIM CHAPADAO")};
// municipality name, state and IBGE code go together: picked with one hash
const QStringList kCidades = {QStringLiteral("CAMPINAS"), QStringLiteral("CAMPINAS"), QStringLiteral("CAMPINAS"),
    QStringLiteral("SUMARE"), QStringLiteral("HORTOLANDIA"), QStringLiteral("VALINHOS"), QStringLiteral("INDAIATUBA"),
    QStringLiteral("PAULINIA"), QStringLiteral("AMERICANA"), QStringLiteral("SAO PAULO")};
// Kept in step with kCidades: both ELTs in the cliente insert use the same hash, so a city name
// always gets its own code; CAMPINAS appears three times in ten to weight it.
const QStringList kCodigosCidade = {QStringLiteral("3509502"), QStringLiteral("3509502"), QStringLiteral("3509502"),
    QStringLiteral("3552403"), QStringLiteral("3519071"), QStringLiteral("3556206"), QStringLiteral("3520509"),
    QStringLiteral("3536505"), QStringLiteral("3501608"), QStringLiteral("3550308")};
const QStringList kPecas = {QStringLiteral("OLEO MOTOR 5W30"), QStringLiteral("FILTRO DE OLEO"),
    QStringLiteral("FILTRO DE AR"), QStringLiteral("FILTRO DE COMBUSTIVEL"), QStringLiteral("PASTILHA DE FREIO"),
    QStringLiteral("DISCO DE FREIO"), QStringLiteral("PALHETA"), QStringLiteral("AMORTECEDOR DIANT"),
    QStringLiteral("VELA DE IGNICAO"), QStringLiteral("CORREIA DENTADA"), QStringLiteral("BATERIA 60AH"),
    QStringLiteral("LAMPADA H4"), QStringLiteral("PNEU 175/70 R14"), QStringLiteral("BOMBA D AGUA"),
    QStringLiteral("KIT EMBREAGEM"), QStringLiteral("ROLAMENTO RODA"), QStringLiteral("TERMINAL DIRECAO"),
    QStringLiteral("JUNTA HOMOCINETICA"), QStringLiteral("FLUIDO DE FREIO"), QStringLiteral("ADITIVO RADIADOR")};
const QStringList kMarcas
    = {QStringLiteral("BOSCH"), QStringLiteral("MAHLE"), QStringLiteral("TECFIL"), QStringLiteral("COFAP"),
        QStringLiteral("MONROE"), QStringLiteral("NGK"), QStringLiteral("GATES"), QStringLiteral("MOURA"),
        QStringLiteral("PIRELLI"), QStringLiteral("VALEO"), QStringLiteral("SKF"), QStringLiteral("FRAS-LE")};
const QStringList kModelos = {QStringLiteral("VW GOL"), QStringLiteral("FIAT UNO"), QStringLiteral("GM ONIX"),
    QStringLiteral("FIAT PALIO"), QStringLiteral("VW FOX"), QStringLiteral("FORD KA"), QStringLiteral("HYUNDAI HB20"),
    QStringLiteral("RENAULT SANDERO"), QStringLiteral("GM CELTA"), QStringLiteral("TOYOTA COROLLA"),
    QStringLiteral("HONDA CIVIC"), QStringLiteral("FIAT STRADA")};
const QStringList kCores = {QStringLiteral("PRATA"), QStringLiteral("BRANCO"), QStringLiteral("PRETO"),
    QStringLiteral("VERMELHO"), QStringLiteral("CINZA"), QStringLiteral("AZUL")};
// DINHEIRO is listed twice, so it comes up in two picks out of six.
const QStringList kEspecies = {QStringLiteral("DINHEIRO"), QStringLiteral("DINHEIRO"), QStringLiteral("PIX"),
    QStringLiteral("CARTAO DEBITO"), QStringLiteral("CARTAO CREDITO"), QStringLiteral("CREDIARIO")};
const QStringList kCondicoes = {QStringLiteral("A VISTA"), QStringLiteral("30 DIAS"), QStringLiteral("30/60"),
    QStringLiteral("30/60/90"), QStringLiteral("ENTRADA + 3X")};

// The list as comma-separated quoted literals, the tail of an ELT call.
QString eltList(const QStringList &items)
{
    QStringList q;
    for (const QString &s : items)
        q << quoted(s);
    return q.join(QLatin1Char(','));
}

} // namespace

// Counts are fixed at construction from the scale; fill and isFilled both read them.
ShopGenerator::ShopGenerator(Connection &connection, double scale, int seed)
    : m_conn(connection)
    , m_counts(countsFor(scale))
    , m_seed(seed)
{ }

// Per-parent counts are fixed and do not scale: scale 1 gives 200000 quotes with 5 items and 4
// instalments each.
ShopGenerator::Counts ShopGenerator::countsFor(double scale)
{
    Counts c {};
    c.clientes = scaled(scale, 200000);
    c.produtos = scaled(scale, 20000);
    c.veiculos = scaled(scale, 50000);
    c.prevendas = scaled(scale, 200000);
    c.linhasPorPrevenda = 5;
    c.receber = scaled(scale, 500000);
    c.orcamentos = scaled(scale, 200000);
    c.itensPorOrcamento = 5;
    c.parcelasPorOrcamento = 4;
    c.os = scaled(scale, 100000);
    c.itensPorOs = 5;
    return c;
}

// A well spread whole number of the seed, a salt and a row number.
QString ShopGenerator::h(const QString &salt, const QString &seqExpr) const
{
    // SQL text evaluated per row on the server; the row expression is spliced in unquoted so it
    // reads a column. Different salts give unrelated numbers for the same row, while the same salt
    // and row value give the same number in any statement.
    return QStringLiteral("CRC32(CONCAT('%1', '%2', %3))").arg(m_seed).arg(salt, seqExpr);
}

QString ShopGenerator::pick(const QString &salt, const QStringList &items, const QString &seqExpr) const
{
    // ELT counts from 1, hence 1 + hash MOD n: with the 32 first names, a hash of 100 gives 1 + 4
    // = 5, ANTONIO.
    return QStringLiteral("ELT(1 + %1 MOD %2, %3)").arg(h(salt, seqExpr)).arg(items.size()).arg(eltList(items));
}

QString ShopGenerator::nomeCliente(const QString &codigo) const
{
    // The surnames use salts s1 and s2, so they vary independently and may repeat. The name
    // depends only on the seed and the code's value, so an owner-code expression yields that
    // customer's own Nome, which veiculo, prevenda, receber and orc rely on.
    return QStringLiteral("CONCAT(%1, ' ', %2, %3, ' ', %4)")
        .arg(pick(QStringLiteral("pn"), kPrenomes, codigo), pick(QStringLiteral("lg"), kLigacoes, codigo),
            pick(QStringLiteral("s1"), kSobrenomes, codigo), pick(QStringLiteral("s2"), kSobrenomes, codigo));
}

QString ShopGenerator::descricaoProduto(const QString &codigo) const
{
    // Piece, brand and the code padded to five digits, e.g. FILTRO DE AR BOSCH 00042 for code 42;
    // the first word is what the quote screen searches for.
    return QStringLiteral("CONCAT(%1, ' ', %2, ' ', LPAD(%3, 5, '0'))")
        .arg(pick(QStringLiteral("pc"), kPecas, codigo), pick(QStringLiteral("mc"), kMarcas, codigo), codigo);
}

QString ShopGenerator::data(const QString &salt, int dias, const QString &seqExpr) const
{
    // A date from 0 to dias - 1 days before kHoje, chosen by the hash.
    return QStringLiteral("(%1 - INTERVAL (%2 MOD %3) DAY)").arg(kHoje, h(salt, seqExpr)).arg(dias);
}

void ShopGenerator::exec(const QString &sql)
{
    m_conn.exec(sql);
}

bool ShopGenerator::isFilled()
{
    // The mark fill writes last, e.g. BENCH 1 200000 200000 200000 at seed 1 and scale 1. fill
    // empties configuracao first, so a fill that stops part-way leaves no mark and fails this
    // check.
    const QString nome = m_conn.scalar(QStringLiteral("SELECT Nome FROM configuracao WHERE Controle = 1")).toString();
    const QString marca = QStringLiteral("BENCH %1 %2 %3 %4")
                              .arg(m_seed)
                              .arg(m_counts.clientes)
                              .arg(m_counts.prevendas)
                              .arg(m_counts.orcamentos);
    // The two counts check the service-order tables against the order count and its items per
    // order.
    return nome == marca
        && m_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM itensos")).toLongLong()
        == m_counts.os * m_counts.itensPorOs
        && m_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM conteos")).toLongLong() == m_counts.os;
}

void ShopGenerator::fill(const std::function<void(const QString &)> &progress)
{
    // Progress is optional; without a function nothing is reported.
    auto say = [&](const QString &s) {
        if (progress)
            progress(s);
    };
    const Counts &c = m_counts;
    // Name template for the sequence tables: seq_1_to_N yields the rows 1 to N in column seq.
    const QString seqN = QStringLiteral("seq_1_to_%1");
    // caixa is emptied here and is not refilled by this method.
    for (const char *t : {"configuracao", "cliente", "produto", "veiculo", "prevenda", "itensprevenda", "receber",
             "orc", "itensorc", "orcamentoparcelas", "os", "itensos", "caixa", "conteos"})
        exec(QStringLiteral("TRUNCATE TABLE %1").arg(QLatin1String(t)));
    // Turned off for the session so the bulk inserts skip unique and foreign-key checking.
    exec(QStringLiteral("SET SESSION unique_checks = 0, foreign_key_checks = 0"));

    // The shop's own row; its Nome is overwritten by the mark at the end.
    exec(QStringLiteral("INSERT INTO configuracao (Controle, Nome, NomeFantasia, Endereco, Bairro, Cidade, Estado) "
                        "VALUES (1, 'AUTO CENTER RAVERO LTDA', 'RAVERO', 'RUA BARAO DE JAGUARA 100', 'CENTRO', "
                        "'CAMPINAS', 'SP')"));

    // One hash, spliced in as %5 twice, picks both the city name and its code, so the pair
    // matches.
    const QString cidade = h(QStringLiteral("cd"));
    // The args fill %1 to %16 in order, each call taking the lowest numbers still left, so adding
    // a placeholder shifts every later one. Cpf gets its separators inserted right to left so
    // earlier positions stay put: 12345678901 becomes 123456789-01, then 123456.789-01, then
    // 123.456.789-01.
    exec(QStringLiteral(
        "INSERT INTO cliente (Contador, Codigocliente, Nome, Endereco, Numero, Bairro, Cidade, Estado, "
        "codigocidade, Cep, Tel1, Tel2, Email, Cpf, Rg, Datanasc, Estcivil, Sexo, Negativado, Cadastro) "
        "SELECT seq, seq, %1, %2, %3 MOD 2000 + 1, %4, ELT(1 + %5 MOD %6, %7), 'SP', ELT(1 + %5 MOD %6, %8), "
        "CONCAT('13', LPAD(%9 MOD 1000, 3, '0'), '-', LPAD(%9 MOD 997, 3, '0')), "
        "CONCAT('19', 9, LPAD(%10 MOD 100000000, 8, '0')), NULL, NULL, "
        "INSERT(INSERT(INSERT(LPAD(%11 MOD 100000000000, 11, '0'), 10, 0, '-'), 7, 0, '.'), 4, 0, '.'), "
        "LPAD(%12 MOD 1000000000, 9, '0'), %13, ELT(1 + seq MOD 3, 'C', 'S', 'O'), "
        "IF(%14 MOD 2 = 0, 'F', 'M'), 'A', %15 FROM %16")
             .arg(nomeCliente(QStringLiteral("seq")), pick(QStringLiteral("ru"), kRuas), h(QStringLiteral("nr")),
                 pick(QStringLiteral("br"), kBairros), cidade)
             .arg(kCidades.size())
             .arg(eltList(kCidades), eltList(kCodigosCidade), h(QStringLiteral("ce")), h(QStringLiteral("t1")),
                 h(QStringLiteral("cp")), h(QStringLiteral("rg")), data(QStringLiteral("dn"), 60 * 365))
             .arg(h(QStringLiteral("sx")), data(QStringLiteral("ca"), 15 * 365), seqN.arg(c.clientes)));
    say(QStringLiteral("cliente: %1").arg(c.clientes));

    // controle and CodigoProduto are both seq and Referencia is REF plus seq; PrecoVenda and Preco
    // share hash %3, giving 5.00 to 504.99, and quantidade is 0 to 199.
    exec(QStringLiteral("INSERT INTO produto (controle, CodigoProduto, Descricao, Referencia, un, quantidade, "
                        "PrecoVenda, PrecoCusto, Preco, ativo) "
                        "SELECT seq, seq, %1, CONCAT('REF', seq), 'UN', %2 MOD 200, "
                        "ROUND(5 + (%3 MOD 50000) / 100, 2), ROUND(3 + (%3 MOD 30000) / 100, 2), "
                        "ROUND(5 + (%3 MOD 50000) / 100, 2), 'S' FROM %4")
             .arg(descricaoProduto(QStringLiteral("seq")), h(QStringLiteral("qt")), h(QStringLiteral("pv")),
                 seqN.arg(c.produtos)));
    say(QStringLiteral("produto: %1").arg(c.produtos));

    // One letter A to Z; a plate is three letters, a digit, a letter and two digits, e.g. ABC1D23.
    const QString letra = QStringLiteral("CHAR(65 + %1 MOD 26)");
    // Owner code from 1 to the customer count; nomecliente is built from this same expression, so
    // it equals that customer's Nome.
    const QString dono = QStringLiteral("(1 + %1 MOD %2)").arg(h(QStringLiteral("dv"))).arg(c.clientes);
    // ANO and KILOMETRA share hash %10: year 2000 to 2025, and under 250000 km.
    exec(QStringLiteral("INSERT INTO veiculo (CONTROLE, codigocliente, PLACA, MARCAMODEL, CORPREDOMI, ANO, "
                        "KILOMETRA, nomecliente) "
                        "SELECT seq, %1, CONCAT(%2, %3, %4, %5 MOD 10, %6, LPAD(%7 MOD 100, 2, '0')), %8, %9, "
                        "2000 + %10 MOD 26, %10 MOD 250000, %11 FROM %12")
             .arg(dono, letra.arg(h(QStringLiteral("p1"))), letra.arg(h(QStringLiteral("p2"))),
                 letra.arg(h(QStringLiteral("p3"))), h(QStringLiteral("p4")), letra.arg(h(QStringLiteral("p5"))),
                 h(QStringLiteral("p6")), pick(QStringLiteral("md"), kModelos), pick(QStringLiteral("cr"), kCores))
             .arg(h(QStringLiteral("an")), nomeCliente(dono), seqN.arg(c.veiculos)));
    say(QStringLiteral("veiculo: %1").arg(c.veiculos));

    // pre-sales: the customer code and name go together, as the counter writes them
    const QString clientePv = QStringLiteral("(1 + %1 MOD %2)").arg(h(QStringLiteral("cv"))).arg(c.clientes);
    // 10.00 to 2009.99; every seventh pre-sale gets a discount of 5, taken off Valor.
    const QString totalPv = QStringLiteral("ROUND(10 + (%1 MOD 200000) / 100, 2)").arg(h(QStringLiteral("tv")));
    exec(QStringLiteral("INSERT INTO prevenda (id, Data, Codigocliente, Cliente, Total, desconto, Valor, especie, "
                        "CodigoFuncionario, hora) "
                        "SELECT seq, %1, %2, %3, %4, IF(seq MOD 7 = 0, 5, 0), %4 - IF(seq MOD 7 = 0, 5, 0), %5, "
                        "1 + seq MOD 6, '10:00' FROM %6")
             .arg(data(QStringLiteral("dv"), 5 * 365), clientePv, nomeCliente(clientePv), totalPv,
                 pick(QStringLiteral("es"), kEspecies), seqN.arg(c.prevendas)));
    say(QStringLiteral("prevenda: %1").arg(c.prevendas));

    // Row expression for a line: pre-sale number and line number, so each line hashes apart.
    const QString linha = QStringLiteral("CONCAT(p.seq, '-', l.seq)");
    const QString prodLinha = QStringLiteral("(1 + %1 MOD %2)").arg(h(QStringLiteral("pl"), linha)).arg(c.produtos);
    // The cross join gives every pre-sale linhasPorPrevenda lines. Date and customer reuse the
    // salts dv and cv keyed on p.seq, the pre-sale's number; Total is left 0.
    exec(QStringLiteral("INSERT INTO itensprevenda (idPrevenda, Data, Codigoproduto, Produto, Qt, Preco, "
                        "Codigocliente, Total) "
                        "SELECT p.seq, %1, %2, %3, 1 + %4 MOD 4, ROUND(5 + (%5 MOD 50000) / 100, 2), "
                        "(1 + %6 MOD %7), 0 FROM %8 p JOIN seq_1_to_%9 l ORDER BY p.seq, l.seq")
             .arg(data(QStringLiteral("dv"), 5 * 365, QStringLiteral("p.seq")), prodLinha, descricaoProduto(prodLinha),
                 h(QStringLiteral("ql"), linha), h(QStringLiteral("pp"), linha),
                 h(QStringLiteral("cv"), QStringLiteral("p.seq")))
             .arg(c.clientes)
             .arg(seqN.arg(c.prevendas))
             .arg(c.linhasPorPrevenda));
    say(QStringLiteral("itensprevenda: %1").arg(c.prevendas * c.linhasPorPrevenda));

    // receivables: most paid, some overdue, a few of those inactivated
    const QString clienteRc = QStringLiteral("(1 + %1 MOD %2)").arg(h(QStringLiteral("cr"))).arg(c.clientes);
    const QString emissao = data(QStringLiteral("em"), 4 * 365);
    // CodigoNota 1 + seq DIV 3 groups rows: seq 1 and 2 share nota 1, seq 3 to 5 share nota 2.
    // Hash pg MOD 10 below 7 means paid 25 days after issue, 9 means unpaid and inactivated after
    // 200 days, 7 and 8 stay open; due dates are 30, 60 or 90 days out.
    exec(QStringLiteral("INSERT INTO receber (CodigoCliente, CodigoNota, Valor, Total, TotalPg, Data, DataEmissao, "
                        "DataVenc, DataQuitacao, dInativotLan, Condicao, Condicaovenda, NomeCliente) "
                        "SELECT %1, 1 + seq DIV 3, ROUND(20 + (%2 MOD 50000) / 100, 2), "
                        "ROUND(60 + (%2 MOD 150000) / 100, 2), NULL, %3, %3, %3 + INTERVAL 30 * (1 + seq MOD 3) DAY, "
                        "IF(%4 MOD 10 < 7, %3 + INTERVAL 25 DAY, NULL), "
                        "IF(%4 MOD 10 = 9, %3 + INTERVAL 200 DAY, NULL), %5, 'PRAZO', %6 FROM %7")
             .arg(clienteRc, h(QStringLiteral("vr")), emissao, h(QStringLiteral("pg")),
                 pick(QStringLiteral("co"), kCondicoes), nomeCliente(clienteRc), seqN.arg(c.receber)));
    // Paid rows get TotalPg equal to Valor; for the rest it stays NULL.
    exec(QStringLiteral("UPDATE receber SET TotalPg = Valor WHERE DataQuitacao IS NOT NULL"));
    say(QStringLiteral("receber: %1").arg(c.receber));

    // quotes with their items and instalment plans
    const QString clienteOr = QStringLiteral("(1 + %1 MOD %2)").arg(h(QStringLiteral("co"))).arg(c.clientes);
    // Every third quote (seq MOD 3 = 0) is unpaid and open; Total and valor share hash %4.
    exec(QStringLiteral("INSERT INTO orc (CodigoNota, Data, DataVenc, DataPago, CodigoCliente, NomeCliente, "
                        "CodigoFuncionario, Total, valor, Desconto, CONDICAO, Fechada, Status) "
                        "SELECT seq, %1, %1 + INTERVAL 30 DAY, IF(seq MOD 3 = 0, NULL, %1 + INTERVAL 5 DAY), %2, %3, "
                        "1 + seq MOD 6, ROUND(50 + (%4 MOD 300000) / 100, 2), ROUND(50 + (%4 MOD 300000) / 100, 2), "
                        "0, %5, IF(seq MOD 3 = 0, 'N', 'S'), 'A' FROM %6")
             .arg(data(QStringLiteral("do"), 5 * 365), clienteOr, nomeCliente(clienteOr), h(QStringLiteral("to")),
                 pick(QStringLiteral("cn"), kCondicoes), seqN.arg(c.orcamentos)));
    say(QStringLiteral("orc: %1").arg(c.orcamentos));

    const QString prodOr = QStringLiteral("(1 + %1 MOD %2)").arg(h(QStringLiteral("po"), linha)).arg(c.produtos);
    // obsorc only on each quote's first line; total is written as 0 here and computed by the
    // UPDATE below.
    exec(QStringLiteral("INSERT INTO itensorc (Codigonota, Codigoproduto, Produto, Qt, Preco, precocheio, total, "
                        "CodigoCliente, Data, obsorc) "
                        "SELECT p.seq, %1, %2, 1 + %3 MOD 4, ROUND(5 + (%4 MOD 50000) / 100, 2), "
                        "ROUND(5 + (%4 MOD 50000) / 100, 2), 0, (1 + %5 MOD %6), %7, "
                        "IF(l.seq = 1, 'TROCA NA PROXIMA REVISAO', NULL) "
                        "FROM %8 p JOIN seq_1_to_%9 l ORDER BY p.seq, l.seq")
             .arg(prodOr, descricaoProduto(prodOr), h(QStringLiteral("qo"), linha), h(QStringLiteral("vo"), linha),
                 h(QStringLiteral("co"), QStringLiteral("p.seq")))
             .arg(c.clientes)
             .arg(data(QStringLiteral("do"), 5 * 365, QStringLiteral("p.seq")), seqN.arg(c.orcamentos))
             .arg(c.itensPorOrcamento));
    // One pass after the insert: total = Qt × Preco rounded, e.g. 3 × 12.50 = 37.50.
    exec(QStringLiteral("UPDATE itensorc SET total = ROUND(Qt * Preco, 2)"));
    say(QStringLiteral("itensorc: %1").arg(c.orcamentos * c.itensPorOrcamento));

    // Reads orc, so it must follow the quote insert. %1 is both the divisor and the line count: 4
    // instalments of 100.01 each round to 25.00. Instalments are paid only when the quote is.
    exec(QStringLiteral(
        "INSERT INTO orcamentoparcelas (codigonota, valororiginal, entrada, parcelas, valor, valorpg, "
        "desconto, dataemissao, datavencimento, dataquitacao, codigocliente) "
        "SELECT o.CodigoNota, o.Total, 0, l.seq, ROUND(o.Total / %1, 2), NULL, 0, o.Data, "
        "o.Data + INTERVAL 30 * l.seq DAY, IF(o.DataPago IS NULL, NULL, o.Data + INTERVAL 30 * l.seq DAY), "
        "o.CodigoCliente FROM orc o JOIN seq_1_to_%1 l ORDER BY o.CodigoNota, l.seq")
             .arg(c.parcelasPorOrcamento));
    say(QStringLiteral("orcamentoparcelas: %1").arg(c.orcamentos * c.parcelasPorOrcamento));

    // service orders on the customers' vehicles
    const QString veiculoOs = QStringLiteral("(1 + %1 MOD %2)").arg(h(QStringLiteral("vs"))).arg(c.veiculos);
    // Each order takes customer, name and plate from a vehicle picked by CONTROLE 1 to the vehicle
    // count, so this must follow the vehicle insert; every fourth order is unpaid and open.
    exec(QStringLiteral("INSERT INTO os (id, codigonota, numeroos, CodigoCliente, Nome, placa, Data, Datavenc, valor, "
                        "total, Desconto, DataPago, Fechada, pago, servico) "
                        "SELECT seq, seq, seq, v.codigocliente, v.nomecliente, v.PLACA, %1, %1 + INTERVAL 30 DAY, "
                        "ROUND(80 + (%2 MOD 200000) / 100, 2), ROUND(80 + (%2 MOD 200000) / 100, 2), 0, "
                        "IF(seq MOD 4 = 0, NULL, %1 + INTERVAL 2 DAY), IF(seq MOD 4 = 0, 'N', 'S'), "
                        "IF(seq MOD 4 = 0, 'N', 'S'), 'REVISAO' FROM %3 JOIN veiculo v ON v.CONTROLE = %4 "
                        "ORDER BY seq")
             .arg(data(QStringLiteral("ds"), 5 * 365), h(QStringLiteral("ts")), seqN.arg(c.os), veiculoOs));
    say(QStringLiteral("os: %1").arg(c.os));

    // one opening per order, its number the order's; paid orders closed it
    exec(QStringLiteral("INSERT INTO conteos (id, placa, dataabertura, horaabertura, modeloveiculo, codigocliente, "
                        "nomecliente, usuario, datafechamento, horafechamento, fechado) "
                        "SELECT o.id, o.placa, o.Data, '08:00:00', 'REVISAO', o.CodigoCliente, o.Nome, 'BENCH', "
                        "o.DataPago, IF(o.DataPago IS NULL, NULL, '17:00:00'), IF(o.DataPago IS NULL, NULL, 'S') "
                        "FROM os o ORDER BY o.id"));
    say(QStringLiteral("conteos: %1").arg(c.os));

    // linha still names p.seq; the replace after the args rewrites it to o.id, the alias orders
    // have here, so product and description hash per order line.
    const QString prodOs = QStringLiteral("(1 + %1 MOD %2)").arg(h(QStringLiteral("ps"), linha)).arg(c.produtos);
    exec(
        QStringLiteral("INSERT INTO itensos (Codigonota, numeroos, placa, Codigoproduto, Produto, Qt, Preco, total, "
                       "Data, CodigoCliente) "
                       "SELECT o.id, o.numeroos, o.placa, %1, %2, 1 + %3 MOD 4, ROUND(5 + (%4 MOD 50000) / 100, 2), 0, "
                       "o.Data, o.CodigoCliente FROM os o JOIN seq_1_to_%5 l ORDER BY o.id, l.seq")
            .arg(prodOs, descricaoProduto(prodOs), h(QStringLiteral("qs"), QStringLiteral("CONCAT(o.id, '-', l.seq)")),
                h(QStringLiteral("vs2"), QStringLiteral("CONCAT(o.id, '-', l.seq)")))
            .arg(c.itensPorOs)
            .replace(QStringLiteral("p.seq"), QStringLiteral("o.id")));
    // Same item total as for quote items.
    exec(QStringLiteral("UPDATE itensos SET total = ROUND(Qt * Preco, 2)"));
    say(QStringLiteral("itensos: %1").arg(c.os * c.itensPorOs));

    // Refreshes optimizer statistics after the bulk load; configuracao and caixa are not analyzed.
    for (const char *t : {"cliente", "produto", "veiculo", "prevenda", "itensprevenda", "receber", "orc", "itensorc",
             "orcamentoparcelas", "os", "itensos", "conteos"})
        exec(QStringLiteral("ANALYZE TABLE %1").arg(QLatin1String(t)));
    // the mark isFilled() looks for
    exec(QStringLiteral("UPDATE configuracao SET Nome = 'BENCH %1 %2 %3 %4' WHERE Controle = 1")
             .arg(m_seed)
             .arg(c.clientes)
             .arg(c.prevendas)
             .arg(c.orcamentos));
}

} // namespace ravero::bench
