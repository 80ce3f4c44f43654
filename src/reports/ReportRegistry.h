#pragma once
// Report forms by name. Each report class joins from its own file:
//
//   static velmar::reports::ReportRegistration reg{"TFrmAnexo04", [] { return std::make_unique<TFrmAnexo04>(); }};
//
// so a new report needs no change in the launcher or the catalogue.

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

struct ReportRegistration {
    ReportRegistration(const QString& formName, ReportFactory factory)
    {
        ReportRegistry::instance().add(formName, std::move(factory));
    }
};

}  // namespace velmar::reports
