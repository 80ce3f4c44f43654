#include "reports/ReportRegistry.h"

namespace velmar::reports {

ReportRegistry& ReportRegistry::instance()
{
    static ReportRegistry registry;
    return registry;
}

void ReportRegistry::add(const QString& formName, ReportFactory factory) { factories_[formName] = std::move(factory); }

bool ReportRegistry::has(const QString& formName) const { return factories_.count(formName) > 0; }

std::unique_ptr<ReportForm> ReportRegistry::create(const QString& formName) const
{
    const auto it = factories_.find(formName);
    return it == factories_.end() ? nullptr : it->second();
}

QStringList ReportRegistry::names() const
{
    QStringList out;
    for (const auto& [name, factory] : factories_) out << name;
    return out;
}

}  // namespace velmar::reports
