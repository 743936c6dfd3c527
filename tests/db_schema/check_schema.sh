#!/usr/bin/env bash
# Checks db/schema.sql, the reference data and the demo data against a real
# server: RAVERO_DB_PORT on 127.0.0.1, root / kov7351 (scripts/test starts it).
#
#   check_schema.sh SOURCE_DIR
#
# Works in its own database t_db_schema, dropped before and after. Every
# check runs and reports; the exit status is 1 when any of them failed.
set -uo pipefail

SRC="${1:?uso: check_schema.sh SOURCE_DIR}"
DB="t_db_schema"
PORT="${RAVERO_DB_PORT:-}"
if [[ -z "$PORT" ]]; then
  echo "RAVERO_DB_PORT não definido: rode pelo scripts/test (ou scripts/devdb start e exporte a porta)" >&2
  exit 1
fi

MARIADB="$(command -v mariadb || command -v mysql)"
sql() {
  "$MARIADB" --no-defaults --protocol=TCP -h127.0.0.1 -P "$PORT" -uroot -pkov7351 \
    --default-character-set=utf8mb4 --batch --skip-column-names "$@"
}
q() { sql "$DB" -e "$1"; }

FAILS=0
fail() { echo "FALHA: $*"; FAILS=$((FAILS + 1)); }
ok() { echo "ok: $*"; }
# expect NAME EXPECTED SQL: the single value the query returns
expect() {
  local got
  got="$(q "$3" 2>&1)"
  if [[ "$got" == "$2" ]]; then ok "$1"; else fail "$1: esperado [$2], obtido [$got]"; fi
}
# expect_none NAME SQL: the query returns no row (each row is printed)
expect_none() {
  local got
  got="$(q "$2" 2>&1)"
  if [[ -z "$got" ]]; then ok "$1"; else fail "$1:"; sed 's/^/    /' <<<"$got"; fi
}

cleanup() { sql -e "DROP DATABASE IF EXISTS $DB" >/dev/null 2>&1 || true; }
trap cleanup EXIT
cleanup
sql -e "CREATE DATABASE $DB CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci" || exit 1

# --- the test server keeps MariaDB's default: table names are case-sensitive,
# so a statement that spells a table otherwise than the schema fails here
expect "servidor com lower_case_table_names=0" 0 "SELECT @@lower_case_table_names"

# --- the schema, twice: a second run on existing tables must be harmless
for run in 1 2; do
  if out="$(sql "$DB" <"$SRC/db/schema.sql" 2>&1)"; then
    ok "schema.sql carregado (execução $run)"
  else
    fail "schema.sql, execução $run: $out"
  fi
done

# --- the column contract: every column present with its type, nothing else
ACTUAL="$(q "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS
             WHERE TABLE_SCHEMA = '$DB'")"
contract_report="$(awk -F'\t' '
  FNR == NR {
    if ($0 ~ /^#/ || $0 == "") next
    k = tolower($1) SUBSEP tolower($2)
    if (k in want) { printf "coluna repetida no contrato: %s.%s\n", $1, $2; next }
    want[k] = $3; name[k] = $1 "." $2; ncontract++
    next
  }
  {
    k = tolower($1) SUBSEP tolower($2)
    if (!(k in want)) { printf "coluna fora do contrato: %s.%s %s\n", $1, $2, $3; next }
    seen[k] = 1
    if ($3 != want[k]) printf "tipo errado: %s é %s, esperado %s\n", name[k], $3, want[k]
  }
  END {
    for (k in want) if (!(k in seen)) printf "coluna ausente: %s %s\n", name[k], want[k]
    if (ncontract < 1000) printf "contrato curto demais: %d colunas\n", ncontract
  }
' "$SRC/tests/data/schema_contract.tsv" - <<<"$ACTUAL" | sort)"
if [[ -z "$contract_report" ]]; then
  ok "colunas conferem com tests/data/schema_contract.tsv ($(grep -vc '^#' "$SRC/tests/data/schema_contract.tsv") colunas)"
else
  fail "colunas diferentes do contrato ($(wc -l <<<"$contract_report") divergências):"
  sed 's/^/    /' <<<"$contract_report"
fi

# --- keys: the named key of each table, auto-increment where the server makes it
KEYS="caixa Controle auto_increment
cliente Contador auto_increment
configuracao Controle auto_increment
conteos id auto_increment
filial Codigofilial auto_increment
finalizar controle auto_increment
funcionario codigofuncionario auto_increment
itensorc Contador auto_increment
itensos Contador auto_increment
itensprevenda id auto_increment
itenssaida Contador auto_increment
municipios_ibge codigo -
orc CodigoNota auto_increment
orcamentoparcelas id auto_increment
os id auto_increment
parcela CodigoParcela -
prevenda id auto_increment
produto controle auto_increment
receber Controle auto_increment
saida Codigonota auto_increment
setup_i Codigo auto_increment
uf Sigla -
veiculo CONTROLE auto_increment"
got_keys="$(q "SELECT TABLE_NAME, COLUMN_NAME, IF(EXTRA = '', '-', EXTRA) FROM information_schema.COLUMNS
               WHERE TABLE_SCHEMA = '$DB' AND COLUMN_KEY = 'PRI' ORDER BY TABLE_NAME" | tr '\t' ' ')"
if [[ "$got_keys" == "$KEYS" ]]; then
  ok "chaves primárias e auto-incremento"
else
  fail "chaves primárias diferentes:"
  diff <(echo "$KEYS") <(echo "$got_keys") | sed 's/^/    /'
fi

expect_none "colunas comuns aceitam NULL e não têm outro valor padrão" \
  "SELECT CONCAT(TABLE_NAME, '.', COLUMN_NAME, ' nullable=', IS_NULLABLE, ' default=', IFNULL(COLUMN_DEFAULT, '(none)'))
     FROM information_schema.COLUMNS
    WHERE TABLE_SCHEMA = '$DB' AND COLUMN_KEY <> 'PRI'
      AND (IS_NULLABLE <> 'YES' OR (COLUMN_DEFAULT IS NOT NULL AND COLUMN_DEFAULT <> 'NULL'))"
expect_none "InnoDB com utf8mb4_general_ci em todas as tabelas" \
  "SELECT CONCAT(TABLE_NAME, ' ', ENGINE, ' ', TABLE_COLLATION) FROM information_schema.TABLES
    WHERE TABLE_SCHEMA = '$DB' AND (ENGINE <> 'InnoDB' OR TABLE_COLLATION <> 'utf8mb4_general_ci')"

# --- the indexes the screens' searches and joins use (non-unique)
INDEXES="caixa codigocliente
caixa codigonota
cliente codigocliente
cliente cpf
cliente nome
cliente tel1
conteos datafechamento
conteos placa
funcionario nomefuncionario
itensorc codigocliente
itensorc codigonota
itensos codigonota
itensos placa
itensprevenda idprevenda
itenssaida codigocliente
itenssaida codigonota
municipios_ibge uf,nome
orc codigocliente
orc data
orc datacencelado
orc datapago
orcamentoparcelas codigonota
os codigocliente
os codigonota
os placa
produto codigoproduto
produto descricao
produto referencia
receber codigocliente
receber contro
saida codigocliente
setup_i usuario
veiculo codigocliente
veiculo marcamodel
veiculo placa"
got_indexes="$(q "SELECT TABLE_NAME, LOWER(GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX))
                    FROM information_schema.STATISTICS
                   WHERE TABLE_SCHEMA = '$DB' AND NON_UNIQUE = 1
                   GROUP BY TABLE_NAME, INDEX_NAME" | tr '\t' ' ' | sort)"
missing_idx="$(comm -23 <(sort <<<"$INDEXES") <(echo "$got_indexes"))"
if [[ -z "$missing_idx" ]]; then ok "índices de busca"; else fail "índices ausentes:"; sed 's/^/    /' <<<"$missing_idx"; fi

# --- statements the screens run as they are
for stmt in "SELECT * FROM prevenda" "SELECT * FROM itensprevenda" \
            "SELECT \`motivo cancelamento\` FROM orcamentoparcelas"; do
  if out="$(q "$stmt" 2>&1)"; then ok "$stmt"; else fail "$stmt: $out"; fi
done
expect "coluna com espaço no nome" "varchar(50)" \
  "SELECT COLUMN_TYPE FROM information_schema.COLUMNS
    WHERE TABLE_SCHEMA = '$DB' AND TABLE_NAME = 'orcamentoparcelas' AND COLUMN_NAME = 'motivo cancelamento'"

# --- reference and demo data through scripts/dbload
if out="$("$SRC/scripts/dbload" --port "$PORT" --db "$DB" --demo 2>&1)"; then
  ok "dbload --demo"
else
  fail "dbload --demo: $out"
fi
expect "27 unidades federativas" 27 "SELECT COUNT(*) FROM uf"
expect "5570 municípios, códigos distintos" "5570	5570" "SELECT COUNT(*), COUNT(DISTINCT codigo) FROM municipios_ibge"
expect "acentos e apóstrofos preservados" "São Paulo	1" \
  "SELECT (SELECT nome FROM municipios_ibge WHERE codigo = 3550308),
          (SELECT COUNT(*) FROM municipios_ibge WHERE nome = 'Olho d''Água Grande' AND uf = 'AL')"
expect "uma linha em configuracao, que não é a empresa especial" "1	0" \
  "SELECT COUNT(*), SUM(Nome = 'VADEZU MANUTENCAO E SERVICOS EM ELEVADORES LTDA') FROM configuracao"
expect "orçamento aberto, aprovado e cancelado" "1	1	1" \
  "SELECT SUM(DataPago IS NULL AND datacencelado IS NULL) > 0,
          SUM(DataPago IS NOT NULL AND datacencelado IS NULL) > 0,
          SUM(DataPago IS NULL AND datacencelado IS NOT NULL AND cancelamento = 'S') > 0 FROM orc"
expect "item de OS com Codigoproduto 0" 1 "SELECT COUNT(*) > 0 FROM itensos WHERE Codigoproduto = 0"
expect "logins da demonstração (senha 1234 embaralhada; BALCAO sem CLI)" \
  "ADMIN	±²³´	ÓÓÓÓÓÓÓÓ	ÓÓÓÓÓÓÓÓ
BALCAO	±²³´	ÎÎÎÎÎÎÎÎ	ÓÓÓÓÓÓÓÓ" \
  "SELECT USUARIO, SENHA, CLI, UTI FROM setup_i ORDER BY USUARIO"
expect "funcionários com os nomes dos usuários" 2 \
  "SELECT COUNT(*) FROM funcionario WHERE nomefuncionario IN ('ADMIN', 'BALCAO')"
expect_none "clientes: código = Contador, cidade e UF do município IBGE" \
  "SELECT c.Contador FROM cliente c LEFT JOIN municipios_ibge m ON m.codigo = c.codigocidade
    WHERE c.Codigocliente <> c.Contador OR m.codigo IS NULL OR m.uf <> c.Estado OR UPPER(m.nome) <> c.Cidade"
expect_none "total de cada orçamento = soma Preco x Qt dos itens" \
  "SELECT o.CodigoNota FROM orc o LEFT JOIN itensorc i ON i.Codigonota = o.CodigoNota
    GROUP BY o.CodigoNota, o.Total, o.valor
   HAVING ROUND(SUM(i.Preco * i.Qt), 2) IS NULL OR ROUND(SUM(i.Preco * i.Qt), 2) <> ROUND(o.Total, 2)
       OR ROUND(o.valor, 2) <> ROUND(o.Total, 2)"
expect_none "plano de cada orçamento soma o total, com ENTRADA quitada" \
  "SELECT o.CodigoNota FROM orc o JOIN orcamentoparcelas p ON p.codigonota = o.CodigoNota
    GROUP BY o.CodigoNota, o.Total
   HAVING ROUND(SUM(p.parcelas), 2) <> ROUND(o.Total, 2)
       OR SUM(p.condicao = 'ENTRADA' AND p.dataquitacao IS NOT NULL) <> 1"
expect_none "veículos com OS aberta apontam para a abertura sem fechamento" \
  "SELECT v.PLACA FROM veiculo v LEFT JOIN conteos c ON c.id = v.numeroosatual AND c.placa = v.PLACA
    WHERE v.fechadoos = 'N' AND (c.id IS NULL OR c.datafechamento IS NOT NULL)"
expect "OS aguardando pagamento e OS paga" "1	1" \
  "SELECT SUM(Fechada = 'F' AND DataPago IS NULL AND pago IS NULL) > 0,
          SUM(Fechada = 'S' AND pago = 'S' AND DataPago IS NOT NULL) > 0 FROM os"
expect "pré-venda sem itens e pré-venda de cliente inexistente" "1	1" \
  "SELECT SUM(NOT EXISTS (SELECT 1 FROM itensprevenda i WHERE i.idPrevenda = p.id)) > 0,
          SUM(NOT EXISTS (SELECT 1 FROM cliente c WHERE c.codigocliente = p.Codigocliente)) > 0 FROM prevenda p"

# --- running again changes nothing; demo data never goes into a filled database
counts="SELECT (SELECT COUNT(*) FROM uf), (SELECT COUNT(*) FROM municipios_ibge), (SELECT COUNT(*) FROM cliente),
               (SELECT COUNT(*) FROM orc), (SELECT COUNT(*) FROM configuracao)"
before="$(q "$counts")"
if out="$("$SRC/scripts/dbload" --port "$PORT" --db "$DB" --demo --if-empty 2>&1)"; then
  ok "dbload --demo --if-empty num banco preenchido termina bem"
else
  fail "dbload --demo --if-empty num banco preenchido: $out"
fi
if "$SRC/scripts/dbload" --port "$PORT" --db "$DB" --demo >/dev/null 2>&1; then
  fail "dbload --demo num banco preenchido deveria recusar"
else
  ok "dbload --demo recusa um banco preenchido"
fi
expect "nada duplicado ao rodar de novo" "$before" "$counts"

# --- a shop's table made without the indexes gets them from dbindexes, twice
# harmlessly, and keeps its rows
q "DROP INDEX idx_orc_nomecliente ON orc; DROP INDEX idx_cliente_nome ON cliente"
rows_before="$(q "SELECT (SELECT COUNT(*) FROM orc), (SELECT COUNT(*) FROM cliente)")"
for run in 1 2; do
  if out="$("$SRC/scripts/dbindexes" --no-defaults --protocol=TCP -h127.0.0.1 -P "$PORT" -uroot -pkov7351 "$DB" 2>&1)"; then
    ok "dbindexes (execução $run)"
  else
    fail "dbindexes, execução $run: $out"
  fi
done
expect "dbindexes cria os índices que faltam" "2" \
  "SELECT COUNT(DISTINCT INDEX_NAME) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
     AND INDEX_NAME IN ('idx_orc_nomecliente', 'idx_cliente_nome')"
expect "todo índice do esquema existe" "$("$SRC/scripts/dbindexes" --print | wc -l)" \
  "SELECT COUNT(DISTINCT TABLE_NAME, INDEX_NAME) FROM information_schema.STATISTICS
     WHERE TABLE_SCHEMA = DATABASE() AND INDEX_NAME <> 'PRIMARY'"
expect "dbindexes não muda linhas" "$rows_before" "SELECT (SELECT COUNT(*) FROM orc), (SELECT COUNT(*) FROM cliente)"

if ((FAILS > 0)); then
  echo "$FAILS verificação(ões) falharam"
  exit 1
fi
echo "todas as verificações passaram"
