// Writes a payroll table in the Paradox form for the import tests. A program of its own, over
// pxlib, linked with nothing else of this project and never installed.
//
//   velmar-pxfixture OUT.DB < description
//
// The description, one directive a line:
//   codepage 850                  the table's code page (default: none)
//   (data blocks of 2 KB)
//   password segredo              an encrypted table
//   fields NOME:A:40 QTD:S VAL:N  the fields: A alpha (width), S short, I long, N number,
//                                 C currency, D date (days from 1 Jan of the year 1 = day 1),
//                                 L logical (T/F), + autoincrement, T time (ms of the day)
//   row v1<TAB>v2...              a record; an empty value is empty; \xNN writes a byte
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
#include <paradox.h>
}

namespace {

struct Field {
    std::string name;
    char kind;
    int width;
};

std::string unescape(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
            out += char(std::strtol(s.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: velmar-pxfixture SAIDA.DB < descricao\n");
        return 2;
    }
    int codepage = 0;
    std::string password;
    std::vector<Field> fields;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("codepage ", 0) == 0) codepage = std::atoi(line.c_str() + 9);
        else if (line.rfind("password ", 0) == 0) password = line.substr(9);
        else if (line.rfind("fields ", 0) == 0) {
            std::istringstream in(line.substr(7));
            std::string column;
            while (in >> column) {
                const auto parts = split(column, ':');
                Field f{parts[0], parts.at(1)[0], 0};
                switch (f.kind) {
                case 'A': f.width = std::atoi(parts.at(2).c_str()); break;
                case 'S': f.width = 2; break;
                case 'L': f.width = 1; break;
                case 'N': case 'C': f.width = 8; break;
                default: f.width = 4; break;
                }
                fields.push_back(f);
            }
        } else if (line.rfind("row ", 0) == 0) {
            rows.push_back(split(line.substr(4), '\t'));
        }
    }

    PX_boot();
    pxdoc_t* doc = PX_new();
    std::vector<pxfield_t> defs(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        defs[i].px_fname = strdup(f.name.c_str());
        defs[i].px_flen = f.width;
        defs[i].px_fdc = 0;
        switch (f.kind) {
        case 'A': defs[i].px_ftype = pxfAlpha; break;
        case 'S': defs[i].px_ftype = pxfShort; break;
        case 'I': defs[i].px_ftype = pxfLong; break;
        case 'N': defs[i].px_ftype = pxfNumber; break;
        case 'C': defs[i].px_ftype = pxfCurrency; break;
        case 'D': defs[i].px_ftype = pxfDate; break;
        case 'L': defs[i].px_ftype = pxfLogical; break;
        case '+': defs[i].px_ftype = pxfAutoInc; break;
        case 'T': defs[i].px_ftype = pxfTime; break;
        default: std::fprintf(stderr, "tipo desconhecido: %c\n", f.kind); return 2;
        }
    }
    // pxlib takes ownership of the field list.
    auto* owned = static_cast<pxfield_t*>(std::malloc(sizeof(pxfield_t) * defs.size()));
    std::memcpy(owned, defs.data(), sizeof(pxfield_t) * defs.size());
    if (PX_create_file(doc, owned, int(fields.size()), argv[1], pxfFileTypNonIndexDB) < 0) {
        std::fprintf(stderr, "não foi possível criar %s\n", argv[1]);
        return 1;
    }
    if (codepage && PX_set_value(doc, "codepage", float(codepage)) < 0) std::fprintf(stderr, "codepage?\n");
    if (!password.empty()) PX_set_parameter(doc, "password", password.c_str());
    PX_set_parameter(doc, "tablename", "C_ANEXO9");

    int recordSize = 0;
    for (const Field& f : fields) recordSize += f.width;
    std::vector<char> record(static_cast<std::size_t>(recordSize));
    for (const auto& row : rows) {
        std::fill(record.begin(), record.end(), 0);
        int offset = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Field& f = fields[i];
            char* p = record.data() + offset;
            offset += f.width;
            if (i >= row.size() || row[i].empty()) continue;
            const std::string v = unescape(row[i]);
            switch (f.kind) {
            case 'A': PX_put_data_alpha(doc, p, f.width, const_cast<char*>(v.c_str())); break;
            case 'S': PX_put_data_short(doc, p, 2, short(std::atoi(v.c_str()))); break;
            case 'N': case 'C': PX_put_data_double(doc, p, 8, std::atof(v.c_str())); break;
            case 'L': *p = char(v == "T" ? 0x81 : 0x80); break;
            default: PX_put_data_long(doc, p, 4, std::atoi(v.c_str())); break;
            }
        }
        if (PX_put_record(doc, record.data()) < 0) {
            std::fprintf(stderr, "registro não gravado\n");
            return 1;
        }
    }
    PX_close(doc);
    PX_delete(doc);
    return 0;
}
