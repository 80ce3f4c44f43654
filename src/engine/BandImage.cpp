/*
 * Builds and cuts band images for page placement. append merges another image with an offset.
 * findCut searches down from a limit for a y that crosses no kept span. splitImage divides the
 * primitives, keeps and repeated sub-report headers between two parts, making room for a header
 * repeated at the top of the rest. StripSink stacks a sub-report's bands into one strip, recording
 * which spans must stay whole and which rows each column header covers.
 */
#include "engine/BandImage.h"

#include <algorithm>

namespace velmar::engine {

namespace {
constexpr double kEps = kLayoutEpsilon;
}

void BandImage::append(const BandImage& other, double dx, double dy)
{
    for (RepeatedHeader h : other.headers) {
        h.from += dy;
        h.to += dy;
        h.x += dx;
        headers.push_back(std::move(h));
    }
    // Primitive coordinates are float. textX and baseline move together with x and y.
    for (Primitive p : other.prims) {
        p.x += float(dx);
        p.y += float(dy);
        p.textX += float(dx);
        p.baseline += float(dy);
        prims.push_back(std::move(p));
    }
    // Keep spans are vertical only, so only dy applies.
    for (auto [a, b] : other.keeps) keeps.emplace_back(a + dy, b + dy);
}

void movePrimitive(Primitive& p, double dy)
{
    p.y += float(dy);
    p.baseline += float(dy);
}

double findCut(const BandImage& img, double limit)
{
    std::vector<std::pair<double, double>> spans = img.keeps;
    std::sort(spans.begin(), spans.end());
    double cut = limit;
    bool moved = true;
    // Each pass moves the cut to the start of the first sorted span that straddles it, then
    // repeats, because the new cut may straddle another span. Example: keeps (10,20),(15,30),
    // limit 25: the cut goes to 15, then to 10, then stops.
    while (moved && cut > kEps) {
        moved = false;
        for (auto [a, b] : spans) {
            if (a >= cut - kEps) break;
            if (a < cut - kEps && b > cut + kEps) {
                cut = a;
                moved = true;
                break;
            }
        }
    }
    return cut > kEps ? cut : 0;
}

std::pair<BandImage, BandImage> splitImage(BandImage img, double cut)
{
    BandImage top, rest;
    top.height = cut;
    rest.height = img.height - cut;
    top.pageAdds = std::move(img.pageAdds);
    for (Primitive& p : img.prims) {
        // A negative height counts as zero.
        const double y0 = p.y, y1 = p.y + std::max(0.0f, p.h);
        if (y1 <= cut + kEps) {
            top.prims.push_back(std::move(p));
        } else if (y0 >= cut - kEps) {
            movePrimitive(p, -cut);
            rest.prims.push_back(std::move(p));
        } else if (p.splittable || p.kind == PrimitiveKind::Rect || p.kind == PrimitiveKind::Line) {
            Primitive lower = p;
            p.h = float(cut - y0);
            lower.y = 0;
            lower.h = float(y1 - cut);
            top.prims.push_back(std::move(p));
            rest.prims.push_back(std::move(lower));
        } else if (p.kind == PrimitiveKind::Image) {
            // Forced cut (one picture taller than the page body): it is shrunk into the space.
            const float scale = float(cut - y0) / p.h;
            p.w *= scale;
            p.h *= scale;
            top.prims.push_back(std::move(p));
        } else if (p.kind == PrimitiveKind::Text && y0 > kEps) {
            movePrimitive(p, -y0);   // forced cut: the line goes on at the top of the rest
            rest.prims.push_back(std::move(p));
        } else {
            top.prims.push_back(std::move(p));
        }
    }
    for (auto [a, b] : img.keeps) {
        // Keep spans that straddle the cut are dropped from both parts.
        if (b <= cut + kEps) top.keeps.emplace_back(a, b);
        else if (a >= cut - kEps) rest.keeps.emplace_back(a - cut, b - cut);
    }
    // A sub-report cut in the middle of its rows shows its column header again on top of
    // the rest; everything of the rest moves down to make room.
    double repeat = 0;
    for (const auto& h : img.headers)
        if (h.from < cut - kEps && h.to > cut + kEps) repeat = std::max(repeat, h.header->height);
    if (repeat > 0) {
        for (Primitive& p : rest.prims) movePrimitive(p, repeat);
        for (auto& [a, b] : rest.keeps) a += repeat, b += repeat;
        rest.height += repeat;
    }
    for (const auto& h : img.headers) {
        if (h.to <= cut + kEps) {
            top.headers.push_back(h);
        } else if (h.from < cut - kEps) {
            // The top keeps the header's span up to the cut. The rest gets a copy of the header's
            // content at y 0, and a span from below it.
            top.headers.push_back({h.from, cut, h.x, h.header});
            rest.append(*h.header, h.x, 0);
            rest.headers.push_back({repeat, h.to - cut + repeat, h.x, h.header});
        } else {
            // A span lying wholly below the cut moves up by cut and down by the room made.
            rest.headers.push_back({h.from - cut + repeat, h.to - cut + repeat, h.x, h.header});
        }
    }
    return {std::move(top), std::move(rest)};
}

void StripSink::columnHeader(BandImage img)
{
    // The shared copy is taken before img is moved into band.
    auto header = std::make_shared<const BandImage>(img);
    const double top = strip.height;
    band(std::move(img));
    // The span starts empty at the strip's bottom. end later stretches the last header's span to
    // the strip's height.
    strip.headers.push_back({strip.height, strip.height, 0, std::move(header)});
    headerTop_ = top;   // the header stays with the first band under it
}

void StripSink::end()
{
    if (!strip.headers.empty()) strip.headers.back().to = strip.height;
}

void StripSink::band(BandImage img)
{
    // A sub-report band is kept whole unless it holds breakable content of its own.
    strip.append(img, 0, strip.height);
    strip.breakable = true;
    // Only non-breakable bands become keep spans. The strip itself is always cuttable between
    // them.
    if (!img.breakable && img.height > 0) strip.keeps.emplace_back(strip.height, strip.height + img.height);
    strip.height += img.height;
    // Once the strip grows past the header, a keep from the header's top to here holds it with the
    // first band beneath it.
    if (headerTop_ && strip.height > strip.headers.back().from + kEps) {
        strip.keeps.emplace_back(*headerTop_, strip.height);
        headerTop_.reset();
    }
}

}  // namespace velmar::engine
