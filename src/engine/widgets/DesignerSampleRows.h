#pragma once
// Rows for previewing a layout without running its report: every field the layout names
// (fields, memos, sums, group keys, in the report and in each sub-report) gets values of the
// kind its items suggest -- money where an item formats it as a number or sums it, dates
// where it is formatted as a date, text otherwise -- and group keys change every few rows,
// so groups, sums and page breaks show.

#include <memory>
#include <vector>

#include "engine/Document.h"
#include "engine/LayoutPass.h"

namespace velmar::engine {

class DesignerSampleRows {
public:
    explicit DesignerSampleRows(const Layout& layout, int rows = 30);
    const DataSources& sources() const { return sources_; }

private:
    std::vector<std::unique_ptr<MemoryDataSource>> owned_;
    DataSources sources_;
};

// The layout laid out over sample rows, dated now.
Document layOutWithSampleRows(const Layout& layout, int rows = 30);

}  // namespace velmar::engine
