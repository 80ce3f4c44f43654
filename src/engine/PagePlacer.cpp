#include "engine/PagePlacer.h"

#include "engine/EngineError.h"

namespace velmar::engine {

namespace {
constexpr double kEps = kLayoutEpsilon;
}

PagePlacer::PagePlacer(PageSource& source, Document& doc) : source_(source), doc_(doc)
{
    const PageSetup& page = doc.page;
    left_ = page.margins.left;
    bodyTop_ = page.margins.top;
    footerTop_ = page.height() - page.margins.bottom - source.pageFooterReserve();
}

void PagePlacer::openGroup(int level, const Group& group, std::optional<BandImage> header)
{
    if (group.keepTogether) keepLevels_.push_back(level);
    if (header) pendingHeader_ = true;
    buffer_.push_back({Event::Open, level, group.keepTogether, group.reprintHeader, std::move(header)});
}

void PagePlacer::band(BandImage img)
{
    buffer_.push_back({Event::Band, -1, false, false, std::move(img)});
    pendingHeader_ = false;
    maybeFlush();
}

void PagePlacer::closeGroup(int level, const Group& group, std::optional<BandImage> footer)
{
    buffer_.push_back({Event::Close, level, group.keepTogether, false, std::move(footer)});
    if (!keepLevels_.empty() && keepLevels_.back() == level) keepLevels_.pop_back();
    pendingHeader_ = false;
    maybeFlush();
}

void PagePlacer::finish()
{
    keepLevels_.clear();
    pendingHeader_ = false;
    maybeFlush();
    ensurePage();
    closePage();
    const int pageCount = doc_.pageCount();
    doc_.fillLate([&](Primitive& p, int page) { source_.resolveAfterLastPage(p, page, pageCount); });
}

void PagePlacer::maybeFlush()
{
    if (!keepLevels_.empty() || pendingHeader_ || buffer_.empty()) return;
    placeUnit(0, buffer_.size());
    buffer_.clear();
}

// Places events [begin, end) together on one page when they fit there or on a fresh page;
// otherwise one by one, keeping the smaller units inside together where possible.
void PagePlacer::placeUnit(size_t begin, size_t end)
{
    double total = 0;
    for (size_t i = begin; i < end; ++i) total += buffer_[i].height();
    ensurePage();
    if (total <= footerTop_ - cursor_ + kEps) {
        placeEach(begin, end, false);
    } else if (!fresh_ && total <= footerTop_ - bodyStart_ + kEps) {
        newPage();
        placeEach(begin, end, false);
    } else {
        placeEach(begin, end, true);
    }
}

void PagePlacer::placeEach(size_t begin, size_t end, bool keepInnerUnits)
{
    for (size_t i = begin; i < end;) {
        const Event& e = buffer_[i];
        size_t unitEnd = i + 1;
        if (keepInnerUnits && e.kind == Event::Open) {
            // The range itself is never its own inner unit: look inside it instead.
            auto wholeRange = [&] { return i == begin && unitEnd == end; };
            if (e.keepTogether) {
                while (unitEnd < end && !(buffer_[unitEnd].kind == Event::Close && buffer_[unitEnd].level == e.level)) ++unitEnd;
                unitEnd = std::min(end, unitEnd + 1);
                if (wholeRange()) unitEnd = i + 1;
            }
            if (unitEnd == i + 1 && e.img) {
                // A group header stays with the first band under it.
                while (unitEnd < end && buffer_[unitEnd].kind == Event::Open) ++unitEnd;
                if (unitEnd < end && buffer_[unitEnd].kind == Event::Band) ++unitEnd;
                if (wholeRange()) unitEnd = i + 1;
            }
        }
        if (unitEnd > i + 1) placeUnit(i, unitEnd);
        else placeEvent(buffer_[i]);
        i = unitEnd;
    }
}

void PagePlacer::placeEvent(Event& e)
{
    switch (e.kind) {
    case Event::Open:
        openGroups_[e.level] = {e.img, e.reprint};
        if (e.img) placeBand(*e.img);
        break;
    case Event::Band:
        placeBand(*e.img);
        break;
    case Event::Close:
        if (e.img) placeBand(*e.img);
        openGroups_.erase(e.level);
        break;
    }
}

// A band that does not fit moves to the next page; one taller than a page is cut at
// the last line that fits and continues on the next.
void PagePlacer::placeBand(BandImage img)
{
    for (;;) {
        ensurePage();
        const double avail = footerTop_ - cursor_;
        if (img.height <= avail + kEps) {
            put(img, cursor_, true);
            return;
        }
        if (!fresh_ && img.height <= footerTop_ - bodyStart_ + kEps) {
            newPage();
            continue;
        }
        double cut = findCut(img, avail);
        if (cut <= kEps) {
            if (!fresh_) {
                newPage();
                continue;
            }
            if (avail <= kEps)
                throw EngineError("Os cabeçalhos da página não deixam espaço para o corpo do relatório");
            cut = avail;
        }
        auto [top, rest] = splitImage(std::move(img), cut);
        put(top, cursor_, true);
        if (rest.prims.empty()) return;   // only empty space was left below the cut
        newPage();
        img = std::move(rest);
    }
}

void PagePlacer::put(const BandImage& img, double y, bool body)
{
    source_.addToPage(img.pageAdds);
    for (const Primitive& original : img.prims) {
        Primitive& p = page_.emplace_back(original);
        p.x += float(left_);
        p.textX += float(left_);
        movePrimitive(p, y);
        // A value known only after the last page (page numbers, the page count) keeps its
        // late reference: the document holds it aside until then.
        if (p.late) source_.resolveOnPlacement(p);
    }
    if (body) {
        cursor_ = y + img.height;
        fresh_ = false;
    }
}

void PagePlacer::ensurePage()
{
    if (!pageOpen_) newPage();
}

void PagePlacer::newPage()
{
    if (pageOpen_) closePage();
    pageOpen_ = true;
    source_.resetPageVariables();
    cursor_ = bodyTop_;
    for (const BandImage& img : source_.topOfPage(doc_.pageCount() == 0)) {
        put(img, cursor_, false);
        cursor_ += img.height;
    }
    for (const auto& [level, group] : openGroups_)
        if (group.reprint && group.header) {
            put(*group.header, cursor_, false);
            cursor_ += group.header->height;
        }
    bodyStart_ = cursor_;
    fresh_ = true;
}

void PagePlacer::closePage()
{
    if (auto footer = source_.pageFooter()) put(*footer, footerTop_, false);
    doc_.addPage(page_);
    page_.clear();   // keeps its capacity: pages of a report hold about as many primitives
    pageOpen_ = false;
}

}  // namespace velmar::engine
