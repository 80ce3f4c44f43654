// Agreements, contracts, the warehouse and the small documents of the demo exercise.

#include <algorithm>
#include <numeric>

#include <QXmlStreamWriter>

#include "DemoBuilder.h"

namespace velmar::klav::demo {

namespace {

// Turns a UTF-8 literal into a QString, for the const char* fields of the local tables.
QString q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// DESFOR is not declared here, so it must already be declared with these six columns in this
// order, since add() throws for an undeclared table.
void DemoBuilder::writeAgreements()
{
    // The parties that transfer the agreements' money are creditors too.
    int codif = firstPerson_ + persons_ - 1;
    // Grantor codes continue after the persons: the first call gets firstPerson_ + persons_, each
    // later call the next number. A name starting with M or F goes to Brasília/DF and any other to
    // Porto Velho/RO, so the ministry and the national fund land in DF and the two state
    // secretariats in RO.
    auto grantor = [&](const char* name, const char* tax) {
        tables_.add("DESFOR", {number(++codif), text(name), text(tax), text("Esplanada dos Ministérios / Palácio Rio Madeira"),
                               text(name[0] == 'M' || name[0] == 'F' ? "Brasília" : "Porto Velho"),
                               text(name[0] == 'M' || name[0] == 'F' ? "DF" : "RO")});
        return codif;
    };
    const int cities = grantor("MINISTÉRIO DAS CIDADES", "05.465.986/0001-99");
    const int works = grantor("SECRETARIA DE ESTADO DE OBRAS E SERVIÇOS PÚBLICOS", "07.198.357/0001-30");
    const int health = grantor("SECRETARIA DE ESTADO DA SAÚDE DE RONDÔNIA", "04.287.520/0001-88");
    const int education = grantor("FUNDO NACIONAL DE DESENVOLVIMENTO DA EDUCAÇÃO", "00.378.257/0001-81");

    // One CADCONV row. thousands goes through reais() before money(), and creditor is one of the
    // grantor codes above or charityCreditor_.
    struct Agreement {
        const char* number; const char* name; const char* object; int creditor; int thousands; const char* kind;
        int entity; const char* group; const char* code;
    };
    const std::vector<Agreement> agreements = {
        {"883421/2023", "Convênio Ministério das Cidades - Praças",
         "Construção de praça pública com equipamentos de lazer e academia ao ar livre no Bairro Jardim das Palmeiras",
         cities, 1800, "4", 1, "001", "007"},
        {"045/2024-SEOSP", "Convênio SEOSP - Pavimentação",
         "Pavimentação asfáltica e drenagem pluvial de vias urbanas do Bairro Centro", works, 2000, "5", 1, "001", "008"},
        {"112/2024-SESAU", "Convênio SESAU - Equipamentos de Saúde",
         "Aquisição de equipamentos médico-hospitalares para a Unidade Mista de Saúde", health, 400, "5", 3, "003", "004"},
        {"702315/2024", "Convênio FNDE - Transporte Escolar",
         "Aquisição de ônibus escolar para o transporte de alunos da zona rural", education, 300, "4", 1, "001", "009"},
        {"003/2024", "Termo de Colaboração APAE",
         "Atendimento especializado a pessoas com deficiência intelectual e múltipla", charityCreditor_, 120, "1", 4, "004", "001"},
    };
    tables_.declare("CADCONV", {"CODCONV", "NUMERO", "NOME", "ESPECIF", "CODIF", "VALOR", "TIPO", "EMPRESA", "VINGRUPO",
                                "VINCODIGO", "DTASSI", "DTVIGENCIA"});
    int key = 0;
    // Keys run 1 to 5 in list order. Signing dates step 37 days from 20 November of the previous
    // year, so key 1 signs on 27 December and key 2 on 2 February of year_. Every agreement ends
    // on 30 June of the next year.
    for (const Agreement& a : agreements)
        tables_.add("CADCONV", {number(++key), text(a.number), text(a.name), text(a.object), number(a.creditor),
                                money(reais(a.thousands)), text(a.kind), number(a.entity), text(a.group), text(a.code),
                                date(QDate(year_ - 1, 11, 20).addDays(key * 37)), date(QDate(year_ + 1, 6, 30))});

    tables_.declare("CONTRATOS", {"CODIGO", "DTASSI", "DTVENCIMENTO", "CODIF", "OBJETO", "VALOR", "LICIT", "NUMLIC"});
    for (const Contract& c : contracts_)
        tables_.add("CONTRATOS", {text(c.code), date(c.signedOn), date(c.signedOn.addYears(1)), number(c.creditor),
                                  text(c.object), money(c.value), text(c.licit), text(c.numlic)});
}

// Simulates a year of the warehouse. It writes the catalogue to CADEST and builds opening
// balances, monthly receipts and issues per keeping group, tracking quantity and value per
// product. It then sorts the movements by date and writes REQUI headers with ICADREQ items. Draws
// come from one DemoRandom stream made from options_.seed and the label "warehouse".
void DemoBuilder::writeStock()
{
    DemoRandom r = DemoRandom::stream(options_.seed, "warehouse");
    const auto& list = products();
    // Category of each product (in catalogue order) and the binding group that keeps it.
    auto category = [](size_t i) {
        if (i < 5) return 1;    // office
        if (i < 8) return 2;    // fuel
        if (i < 16) return 3;   // food
        if (i < 21) return 4;   // cleaning
        if (i < 29) return 5;   // medicines
        if (i < 34) return 6;   // building
        if (i < 36) return 7;   // vehicle parts
        return 8;               // school
    };
    // Medicines go to 003. Cleaning alternates, odd indices to 004 and even to 003 (16 gives 003,
    // 17 gives 004). Office items at indices divisible by 3 go to 002; everything else goes to
    // 001.
    auto keeper = [&](size_t i) {
        switch (category(i)) {
        case 5: return QStringLiteral("003");
        case 4: return i % 2 ? QStringLiteral("004") : QStringLiteral("003");
        case 1: return i % 3 == 0 ? QStringLiteral("002") : QStringLiteral("001");
        default: return QStringLiteral("001");
        }
    };
    tables_.declare("CADEST", {"CADPRO", "DISC1", "UNID1"});
    std::vector<QString> codes;
    for (size_t i = 0; i < list.size(); ++i) {
        // The code is the three-digit category, a dot and the six-digit one-based position: index
        // 5, a fuel, becomes 002.000006. codes stays indexed like list for the ICADREQ rows.
        codes.push_back(QStringLiteral("%1.%2").arg(category(i), 3, 10, QChar(u'0')).arg(int(i) + 1, 6, 10, QChar(u'0')));
        tables_.add("CADEST", {text(codes.back()), text(list[i].name), text(list[i].unit)});
    }

    struct Item { size_t product; std::int64_t in = 0, out = 0, valueIn = 0, valueOut = 0; };
    struct Movement { QDate date; bool entry; QString keeper; int supplier; QString text; std::vector<Item> items; };
    std::vector<Movement> movements;
    std::map<size_t, std::int64_t> stock, stockValue;   // thousandths of a unit, cents
    // Buys about baseValue cents of goods at the list price times a factor drawn between 950 and
    // 1050 thousandths, never below 1 cent. Units are whole and at least 1: price 2000 and base
    // 100000 give 50 units, so in = 50000 and valueIn = 100000, both added to the running stock.
    auto buy = [&](size_t p, std::int64_t baseValue) {
        const std::int64_t price = std::max<std::int64_t>(1, list[p].priceCents * r.between(950, 1050) / 1000);
        const std::int64_t units = std::max<std::int64_t>(1, baseValue / price);
        Item it{p};
        it.in = units * 1000;
        it.valueIn = units * price;
        stock[p] += it.in;
        stockValue[p] += it.valueIn;
        return it;
    };
    std::vector<QString> keepers = {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("004")};
    // One opening movement per group on 1 January, with no supplier, buying every product the
    // group keeps. A group that keeps nothing gets no movement.
    for (const QString& k : keepers) {
        Movement opening{QDate(year_, 1, 1), true, k, 0, QStringLiteral("Saldo inicial do almoxarifado"), {}};
        for (size_t p = 0; p < list.size(); ++p)
            if (keeper(p) == k) opening.items.push_back(buy(p, r.between(50000, 500000) * options_.scale));
        if (!opening.items.empty()) movements.push_back(opening);
    }
    // For each month and group there is at most one receipt, then 2 × scale issue requisitions. A
    // receipt picks a supplier among the companies_ codes from firstCompany_ and includes a
    // product only when r.chance(500) holds.
    for (int m = 1; m <= 12; ++m)
        for (const QString& k : keepers) {
            std::vector<size_t> mine;
            for (size_t p = 0; p < list.size(); ++p) if (keeper(p) == k) mine.push_back(p);
            if (mine.empty()) continue;
            Movement entry{day(m, int(r.between(3, 10))), true, k, firstCompany_ + int(r.between(0, companies_ - 1)),
                           QStringLiteral("Entrada de material por nota fiscal"), {}};
            for (size_t p : mine) if (r.chance(500)) entry.items.push_back(buy(p, r.between(30000, 300000) * options_.scale));
            if (!entry.items.empty()) movements.push_back(entry);
            for (int e = 0; e < 2 * options_.scale; ++e) {
                Movement exit{day(m, int(r.between(11, 28))), false, k, 0, QStringLiteral("Requisição de material"), {}};
                for (size_t p : mine) {
                    // Products with less than one whole unit in stock are skipped, which also
                    // keeps stock[p] above zero for the division below.
                    if (stock[p] < 1000 || !r.chance(450)) continue;
                    // Issues 5 to 25 percent of the whole units on hand, at least 1 and never more
                    // than the stock: 50 units at 10 percent give 5 units.
                    const std::int64_t units = std::max<std::int64_t>(1, stock[p] / 1000 * r.between(5, 25) / 100);
                    Item it{p};
                    it.out = units * 1000;
                    // Issues are valued at the running average cost: 5000 thousandths out of 50000
                    // worth 100000 cents take 10000 cents. Truncation leaves any remainder in
                    // stockValue.
                    it.valueOut = stockValue[p] * it.out / stock[p];
                    stockValue[p] -= it.valueOut;
                    stock[p] -= it.out;
                    exit.items.push_back(it);
                }
                if (!exit.items.empty()) movements.push_back(exit);
            }
        }
    // stable_sort keeps movements of equal date in the order they were generated.
    std::stable_sort(movements.begin(), movements.end(), [](const Movement& a, const Movement& b) { return a.date < b.date; });

    tables_.declare("REQUI", {"REQUI", "DATAE", "DTPAG", "TIPO", "CODIF", "HISTORICO"});
    tables_.declare("ICADREQ", {"PKITEM", "REQUI", "CADPRO", "QUAN1", "QUAN2", "VATO1", "VATO2", "DESTINO", "EMPRESA"});
    // Quantities become Currency raw values by multiplying thousandths by 10, while money()
    // multiplies cents by 100: 5 units, or 5000 thousandths, become raw 50000.
    auto quantity = [](std::int64_t thousandths) { return db::Value(Currency::fromRaw(thousandths * 10)); };
    // The trailing underscore keeps the number() helper callable in this scope. REQUI and ICADREQ
    // keys both run from 1.
    int number_ = 0, item = 0;
    for (const Movement& mv : movements) {
        ++number_;
        QDate paid;
        // Only supplier receipts get a payment date, 10 to 30 days later and never past 31
        // December. Openings and issues keep an invalid date, which date() writes as null.
        if (mv.entry && mv.supplier) paid = std::min(mv.date.addDays(r.between(10, 30)), QDate(year_, 12, 31));
        tables_.add("REQUI", {number(number_), date(mv.date), date(paid), text(mv.entry ? "E" : "S"),
                              mv.supplier ? number(mv.supplier) : null(), text(mv.text)});
        for (const Item& it : mv.items)
            tables_.add("ICADREQ", {number(++item), number(number_), text(codes[it.product]), quantity(it.in), quantity(it.out),
                                    money(it.valueIn), money(it.valueOut), text(mv.keeper), number(entityOfGroup(mv.keeper.toLatin1().constData()))});
    }
}

// Writes two RO_OBS notes and the entities' signature document. The document is an XML data packet
// whose METADATA lists 16 fields and whose ROWDATA has one ROW per entity; it is stored in
// XMLFORFILES as ASSINATURA_RELATORIO.XML.
void DemoBuilder::writeDocuments()
{
    tables_.declare("RO_OBS", {"INS", "ANEXO", "ANO", "MES", "OBS"});
    tables_.add("RO_OBS", {text("13"), text("4"), number(year_), number(12),
                           text("Os valores arrecadados conferem com os extratos bancários e com os boletins diários de arrecadação.")});
    tables_.add("RO_OBS", {text("14"), text("1"), number(year_), number(6),
                           text("Receitas de impostos e transferências apuradas conforme o art. 212 da Constituição Federal.")});

    // The entities' signature document, as the accounts module keeps it.
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    struct Field { const char* name; const char* type; int width; };
    const std::vector<Field> fields = {
        {"COD_EMPRESA", "string", 6}, {"FAZ_ESQUERDA", "boolean", 0}, {"NOME_ESQUERDA", "string", 200},
        {"CARGO_ESQUERDA", "string", 200}, {"CPF_ESQUERDA", "string", 20}, {"FAZ_CENTRO", "boolean", 0},
        {"NOME_CENTRO", "string", 200}, {"CARGO_CENTRO", "string", 200}, {"CPF_CENTRO", "string", 20},
        {"FAZ_DIREITA", "boolean", 0}, {"NOME_DIREITA", "string", 200}, {"CARGO_DIREITA", "string", 200},
        {"CPF_DIREITA", "string", 20}, {"TIPO_ESQUERDA", "i4", 0}, {"TIPO_CENTRO", "i4", 0}, {"TIPO_DIREITA", "i4", 0},
    };
    for (const Field& f : fields) {
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), q(f.name));
        w.writeAttribute(QStringLiteral("fieldtype"), q(f.type));
        // WIDTH is written only for string fields; boolean and i4 fields carry width 0.
        if (f.width) w.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.width));
    }
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("ROWDATA"));
    const Municipality& m = kMunicipality;
    for (const Entity& e : entities()) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        w.writeAttribute(QStringLiteral("COD_EMPRESA"), QString::number(e.code));
        w.writeAttribute(QStringLiteral("FAZ_ESQUERDA"), QStringLiteral("TRUE"));
        // Entity 2 signs on the left with its own authoriser; every other entity uses the
        // municipality's left signatory. No row writes CPF_ESQUERDA or CPF_CENTRO.
        w.writeAttribute(QStringLiteral("NOME_ESQUERDA"), e.code == 2 ? q(e.authoriser) : q(m.leftName));
        w.writeAttribute(QStringLiteral("CARGO_ESQUERDA"), e.code == 2 ? q(e.authoriserTitle) : q(m.leftTitle));
        w.writeAttribute(QStringLiteral("FAZ_CENTRO"), QStringLiteral("TRUE"));
        w.writeAttribute(QStringLiteral("NOME_CENTRO"), q(m.centreName));
        w.writeAttribute(QStringLiteral("CARGO_CENTRO"), QStringLiteral("Contadora"));
        w.writeAttribute(QStringLiteral("FAZ_DIREITA"), QStringLiteral("TRUE"));
        w.writeAttribute(QStringLiteral("NOME_DIREITA"), q(e.authoriser));
        w.writeAttribute(QStringLiteral("CARGO_DIREITA"), q(e.authoriserTitle));
        w.writeAttribute(QStringLiteral("CPF_DIREITA"), q(e.authoriserCpf));
        // Positions are typed 1, 2 and 3 from left to right.
        w.writeAttribute(QStringLiteral("TIPO_ESQUERDA"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("TIPO_CENTRO"), QStringLiteral("2"));
        w.writeAttribute(QStringLiteral("TIPO_DIREITA"), QStringLiteral("3"));
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    tables_.declare("XMLFORFILES", {"NOMEARQUIVO", "ARQUIVO"});
    tables_.add("XMLFORFILES", {text("ASSINATURA_RELATORIO.XML"), db::Value(xml)});
}

}  // namespace velmar::klav::demo
