#pragma once
// Laid-out bands before they are placed on pages, inside the report layer: a band image is
// one printing of a band (primitives relative to its top left corner), which the page placer
// puts on a page whole, or cuts where no text line or picture is cut when it has to.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Document.h"
#include "engine/Layout.h"
#include "engine/Value.h"

namespace velmar::engine {

inline constexpr double kLayoutEpsilon = 1e-6;   // millimetres: closer than this is equal

// One printing of a band: its primitives relative to the band's top left corner, its
// height, the spans that must not be cut across pages (a text line, a picture) and what a
// detail row adds to the sums that reset per page.
struct BandImage {
    double height = 0;
    std::vector<Primitive> prims;
    std::vector<std::pair<double, double>> keeps;
    std::vector<std::pair<int, Value>> pageAdds;
    // Holds a memo of several lines or a sub-report: may be cut between them when it has to.
    bool breakable = false;
    // Column headers of sub-reports, repeated above their rows when a page break cuts them.
    struct RepeatedHeader {
        double from = 0, to = 0;   // the span of the rows under the header
        double x = 0;
        std::shared_ptr<const BandImage> header;
    };
    std::vector<RepeatedHeader> headers;

    // Adds another image's content moved by (dx, dy); the height is left to the caller.
    void append(const BandImage& other, double dx, double dy);
};

void movePrimitive(Primitive& p, double dy);
// The largest y <= limit at which the band can be cut without cutting a kept span; 0 when
// there is none.
double findCut(const BandImage& img, double limit);
// Cuts a band at y: what lies above goes to the first part, what lies below to the second
// (moved up, under the repeated column headers of sub-reports cut there); stretched lines
// and rectangles are cut in two. At a forced cut (no allowed one), a picture is shrunk into
// the first part and a text line moves to the second.
std::pair<BandImage, BandImage> splitImage(BandImage img, double cut);

// Where the bands of a band list go: onto pages (the report) or into one strip (a sub-report).
class BandSink {
public:
    virtual ~BandSink() = default;
    virtual void openGroup(int level, const Group& group, std::optional<BandImage> header) = 0;
    virtual void band(BandImage img) = 0;
    virtual void closeGroup(int level, const Group& group, std::optional<BandImage> footer) = 0;
    virtual void columnHeader(BandImage img) { band(std::move(img)); }
    virtual void end() {}
};

// A sub-report's bands stacked into one image, as tall as they are.
class StripSink : public BandSink {
public:
    BandImage strip;
    void columnHeader(BandImage img) override;
    void end() override;
    void openGroup(int, const Group&, std::optional<BandImage> header) override { if (header) band(std::move(*header)); }
    void closeGroup(int, const Group&, std::optional<BandImage> footer) override { if (footer) band(std::move(*footer)); }
    void band(BandImage img) override;

private:
    std::optional<double> headerTop_;
};

}  // namespace velmar::engine
