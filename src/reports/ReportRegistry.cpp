/*
 * Keeps one process-wide map from form name to factory. ReportRegistration objects fill it during
 * static initialisation, and the launcher reads it through has, create and names.
 */
#include "reports/ReportRegistry.h"

#include <QtGlobal>

namespace velmar::reports {

ReportRegistry& ReportRegistry::instance()
{
    // A function-local static is built on first use, so registrations in other files' static
    // initialisers find it whatever their order.
    static ReportRegistry registry;
    return registry;
}

void ReportRegistry::add(const QString& formName, ReportFactory factory) { factories_[formName] = std::move(factory); }

bool ReportRegistry::has(const QString& formName) const { return factories_.count(formName) > 0; }

std::unique_ptr<ReportForm> ReportRegistry::create(const QString& formName) const
{
    const auto it = factories_.find(formName);
    // An unknown name gives null; the caller must check for it.
    return it == factories_.end() ? nullptr : it->second();
}

ReportRegistration::ReportRegistration(const QString& formName, ReportFactory factory)
{
    add(formName, std::move(factory));
}

void ReportRegistration::add(const QString& formName, ReportFactory factory)
{
    ReportRegistry& registry = ReportRegistry::instance();
    // A second factory for the same name aborts the program instead of silently replacing the
    // first.
    if (registry.has(formName)) qFatal("O formulário %s está registrado por dois relatórios.", qPrintable(formName));
    registry.add(formName, std::move(factory));
}

QStringList ReportRegistry::names() const
{
    QStringList out;
    // Names come out in the map's ascending key order.
    for (const auto& [name, factory] : factories_) out << name;
    return out;
}

}  // namespace velmar::reports
