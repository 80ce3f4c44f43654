#pragma once
// Report forms by name. Each report class joins from its own file, with the one constant
// that holds its form name (also the name of its built-in layout, see AnnexForm):
//
//   constexpr auto kForm = "TFrmAnexo13";
//   ReportRegistration registration{kForm, make<TFrmAnexo13>};
//
// so a new report needs no change in the launcher or the catalogue. A class that prints
// several annexes registers once per row of its constant table of variants:
//
//   ReportRegistration registration{kAnnexes, make<TFrmAnexo10>};   // rows {form, ...}
//
// each row naming its form in `form` and handed to the class's constructor.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>

#include <QString>
#include <QStringList>

#include "reports/ReportForm.h"

namespace velmar::reports {

using ReportFactory = std::function<std::unique_ptr<ReportForm>()>;

class ReportRegistry {
public:
    static ReportRegistry& instance();
    void add(const QString& formName, ReportFactory factory);
    bool has(const QString& formName) const;
    // Null when no form of that name exists in this version.
    std::unique_ptr<ReportForm> create(const QString& formName) const;
    QStringList names() const;

private:
    std::map<QString, ReportFactory> factories_;
};

// Builds a report class: make<TFrmAnexo13>() for a class of one form, make<TFrmAnexo10>(row)
// for one row of a table of variants.
template <class Form>
inline constexpr auto make = [](const auto&... args) -> std::unique_ptr<ReportForm> {
    return std::make_unique<Form>(args...);
};

struct ReportRegistration {
    ReportRegistration(const QString& formName, ReportFactory factory);

    // One form per row of a constant table (which lives as long as the program).
    template <class Row, std::size_t N, class Make>
        requires requires(const Row& row) { QString(row.form); }
    ReportRegistration(const Row (&rows)[N], Make make)
    {
        for (const Row& row : rows) add(row.form, [&row, make] { return make(row); });
    }

private:
    // Two report files that claim one form name (a copied file whose name was not changed)
    // stop the program at start, naming the form.
    static void add(const QString& formName, ReportFactory factory);
};

}  // namespace velmar::reports
