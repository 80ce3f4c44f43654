// libFuzzer entry points, one per reader of outside input. The file is compiled once per
// target with VELMAR_FUZZ_TARGET naming the reader (see fuzz/CMakeLists.txt). A reader may
// refuse its input with its own error; anything else (a crash, a sanitizer finding, an
// unexpected exception) is a fault.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "config/IniFile.h"
#include "core/Currency.h"
#include "core/Format.h"
#include "data/ParadoxTable.h"
#include "db/ScriptSplitter.h"
#include "engine/EngineError.h"
#include "engine/TemplateFormat.h"
#include "errors/ErrorClassifier.h"
#include "table/DataError.h"
#include "table/DataPacket.h"

namespace {

void run(const QByteArray& input)
{
    using namespace velmar;
#if VELMAR_FUZZ_TARGET == 1
    // KLAV.INI, CONFIG.INI and the account file.
    try {
        IniFile::parse(input);
    } catch (const std::runtime_error&) {
    }
#elif VELMAR_FUZZ_TARGET == 2
    // The procedure script's "SET TERM" splitter.
    db::splitScript(QString::fromUtf8(input));
#elif VELMAR_FUZZ_TARGET == 3
    // Private table files and the signature document.
    try {
        DataPacket::parse(input, QStringLiteral("fuzz.xml"));
    } catch (const DataError&) {
    }
#elif VELMAR_FUZZ_TARGET == 4
    // Layout template files.
    try {
        engine::readLayout(input, QStringLiteral("fuzz.json"));
    } catch (const engine::EngineError&) {
    }
#elif VELMAR_FUZZ_TARGET == 5
    // Display-format patterns, first line the pattern, the rest a value.
    const qsizetype cut = input.indexOf('\n');
    const QString pattern = QString::fromUtf8(input.left(cut < 0 ? input.size() : cut));
    const QString value = cut < 0 ? QString() : QString::fromUtf8(input.mid(cut + 1));
    formatNumber(pattern, std::int64_t(value.size() * 1234567));
    formatNumber(pattern, double(value.size()) / 7.0);
    try {
        if (const auto money = Currency::parse(value)) formatNumber(pattern, *money);
    } catch (const std::overflow_error&) {
    }
#elif VELMAR_FUZZ_TARGET == 6
    // The error presentation's reading of error texts.
    const QString text = QString::fromUtf8(input);
    for (const ErrorKind kind : {ErrorKind::ScriptDatabase, ErrorKind::DataAccess, ErrorKind::Conversion, ErrorKind::Other})
        classifyError(kind, 335544324, text);
#elif VELMAR_FUZZ_TARGET == 7
    // The payroll system's table files.
    try {
        ParadoxTable::parse(input, QStringLiteral("fuzz.db"));
    } catch (const ParadoxError&) {
    }
#else
#error "VELMAR_FUZZ_TARGET names no reader"
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    run(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
