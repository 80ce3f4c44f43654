#pragma once
// Placing laid-out bands on pages, inside the report layer. Bands arrive in print order with
// the opening and closing of groups; the placer fills each page between the page header and
// the page footer:
// - a band that does not fit in the space left moves to the next page; one taller than a
//   whole page starts in the space left and continues, cut between text lines or rows;
// - a group header stays with the first band under it, and a keep-together group that does
//   not fit here but fits on a fresh page starts on a new page;
// - headers of open groups that ask for it repeat at the top of each new page;
// - sums that reset per page count what was placed on the page, and page numbers are
//   filled in once the last page exists.

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/BandImage.h"
#include "engine/Document.h"

namespace velmar::engine {

// What the placer asks of the layout pass while it fills pages.
class PageSource {
public:
    virtual ~PageSource() = default;
    // The bands at the top of a page: page header, title (first page), column header.
    virtual std::vector<BandImage> topOfPage(bool firstPage) = 0;
    virtual std::optional<BandImage> pageFooter() = 0;
    virtual double pageFooterReserve() const = 0;
    virtual void resetPageVariables() = 0;
    virtual void addToPage(const std::vector<std::pair<int, Value>>& adds) = 0;
    // Fills a late value that is known on placement (a page sum); false when it must wait
    // for the last page.
    virtual bool resolveOnPlacement(Primitive& p) const = 0;
    virtual void resolveAfterLastPage(Primitive& p, int page, int pageCount) const = 0;
};

class PagePlacer : public BandSink {
public:
    PagePlacer(PageSource& source, Document& doc);

    void openGroup(int level, const Group& group, std::optional<BandImage> header) override;
    void band(BandImage img) override;
    void closeGroup(int level, const Group& group, std::optional<BandImage> footer) override;
    // Places what is left, closes the last page and fills the late values.
    void finish();

private:
    struct Event {
        enum Kind { Open, Band, Close } kind;
        int level;
        bool keepTogether;
        bool reprint;
        std::optional<BandImage> img;
        double height() const { return img ? img->height : 0; }
    };
    struct OpenGroup {
        std::optional<BandImage> header;
        bool reprint;
    };

    void maybeFlush();
    void placeUnit(size_t begin, size_t end);
    void placeEach(size_t begin, size_t end, bool keepInnerUnits);
    void placeEvent(Event& e);
    void placeBand(BandImage img);
    void put(const BandImage& img, double y, bool body);
    void ensurePage();
    void newPage();
    void closePage();

    PageSource& source_;
    Document& doc_;
    double left_ = 0, bodyTop_ = 0, footerTop_ = 0;
    double cursor_ = 0, bodyStart_ = 0;
    bool fresh_ = true;   // nothing but the top-of-page bands on the page yet
    // Bands held back until a group header has its first band under it and keep-together
    // groups are complete.
    std::vector<Event> buffer_;
    std::vector<int> keepLevels_;
    bool pendingHeader_ = false;
    std::map<int, OpenGroup> openGroups_;
    std::vector<Primitive> page_;   // the page being filled; added to the document when closed
    bool pageOpen_ = false;
};

}  // namespace velmar::engine
