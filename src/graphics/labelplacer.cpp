// The label placer: moves the visible point labels of a graph so that they do not overlap,
// trying right of the anchor, left of it, above and below, in whole pixels.
#include <cmath>

#include "graphics/graphUnit.h"
#include "graphics/graphdraw.h"

namespace {

struct Label {
    grobject* obj = nullptr;
    int ax = 0, ay = 0;  // anchor pixel
    int w = 0;           // text width
    bool hasbox = false;
    int L = 0, T = 0;  // box left and top
    bool displaced = false;
    int displacedBy = -1;  // the label that last took this one's place
};

enum class Test { Free, Refused, Blocked };

class Placer {
public:
    Placer(std::vector<Label>& labels, int h, int bw, int bh)
        : labels_(labels), h_(h), bw_(bw), bh_(bh) {}

    // Is the box (L, T) free for label j? A single overlapping label is reported in blocker.
    Test labeloverlap(int j, int L, int T, int& blocker) const {
        const Label& lj = labels_[std::size_t(j)];
        if (L < 1 || L + lj.w - 1 > bw_ || T < 1 || T > bh_) return Test::Refused;
        const int n = int(labels_.size());
        for (int i = 0; i < n; ++i) {
            if (i == j) continue;
            const Label& li = labels_[std::size_t(i)];
            if (li.ax >= L - 3 && li.ax <= L + lj.w + 2 && li.ay >= T && li.ay <= T + h_)
                return Test::Refused;
        }
        int count = 0, found = -1;
        for (int i = 0; i < n; ++i) {
            if (i == j) continue;
            const Label& li = labels_[std::size_t(i)];
            if (li.displaced || !li.hasbox) continue;
            if (li.T >= T - h_ / 2 && li.T <= T + h_ / 2 && li.L <= L + lj.w - 1 &&
                li.L + li.w >= L) {
                ++count;
                found = i;
                if (count > 1) return Test::Refused;
            }
        }
        if (count == 0) return Test::Free;
        if (found == lj.displacedBy) return Test::Refused;
        blocker = found;
        return Test::Blocked;
    }

    // Calls take(L, T) for each candidate box of label j in order until it returns true: right
    // of the anchor, left of it, then above and below it in steps of 4 pixels. True when one
    // was taken.
    template <class Take>
    bool forcandidates(int j, Take take) const {
        const Label& lj = labels_[std::size_t(j)];
        if (take(lj.ax + 4, lj.ay - h_ / 2)) return true;
        if (take(lj.ax - lj.w - 4, lj.ay - h_ / 2)) return true;
        const int from = std::max(1, lj.ax - lj.w);
        const int first = (from + 3) / 4 * 4;
        for (int L = first; L <= lj.ax; L += 4)
            if (take(L, lj.ay - h_)) return true;
        for (int L = first; L <= lj.ax; L += 4)
            if (take(L, lj.ay)) return true;
        return false;
    }

    // Tries the candidate boxes of label j in order; true when one is free.
    bool trycandidates(int j, int& blocker) {
        Label& lj = labels_[std::size_t(j)];
        return forcandidates(j, [&](int L, int T) {
            int b = -1;
            const Test t = labeloverlap(j, L, T, b);
            if (t == Test::Free) {
                lj.L = L;
                lj.T = T;
                lj.hasbox = true;
                lj.displaced = false;
                return true;
            }
            if (t == Test::Blocked && blocker < 0) blocker = b;
            return false;
        });
    }

    // Arranges the labels in at most 10 passes; a pass that moves nothing ends it.
    void arrangelabels() {
        const int n = int(labels_.size());
        for (int pass = 0; pass < 10; ++pass) {
            bool changed = false;
            for (int j = 0; j < n; ++j) {
                Label& lj = labels_[std::size_t(j)];
                int dummy = -1;
                if (lj.hasbox && !lj.displaced && labeloverlap(j, lj.L, lj.T, dummy) == Test::Free)
                    continue;
                changed = true;
                lj.hasbox = false;
                bool placed = false;
                for (int attempt = 0; attempt <= n && !placed; ++attempt) {
                    int blocker = -1;
                    placed = trycandidates(j, blocker);
                    if (placed || blocker < 0) break;
                    Label& lb = labels_[std::size_t(blocker)];
                    lb.displaced = true;
                    lb.hasbox = false;
                    lb.displacedBy = j;
                }
            }
            if (!changed) break;
        }
        separateboxes();
    }

    // The passes count two labels as overlapping only where their tops are within half a text
    // height, so boxes a little further apart may still cover each other. A label whose box
    // meets the box of a label placed before it takes the first of its candidate boxes that
    // the passes would accept and that meets no other label's box; where there is none it
    // stays.
    void separateboxes() {
        const int n = int(labels_.size());
        for (int j = 0; j < n; ++j) {
            Label& lj = labels_[std::size_t(j)];
            if (!shown(lj)) continue;
            bool meets = false;
            for (int i = 0; i < j && !meets; ++i) meets = boxesmeet(lj.L, lj.T, lj.w, i);
            if (!meets) continue;
            forcandidates(j, [&](int L, int T) {
                int blocker = -1;
                if (labeloverlap(j, L, T, blocker) != Test::Free) return false;
                for (int i = 0; i < n; ++i)
                    if (i != j && boxesmeet(L, T, lj.w, i)) return false;
                lj.L = L;
                lj.T = T;
                return true;
            });
        }
    }

private:
    static bool shown(const Label& l) { return l.hasbox && !l.displaced; }
    // Does the box of width w at (L, T) share a pixel with the box of label i?
    bool boxesmeet(int L, int T, int w, int i) const {
        const Label& li = labels_[std::size_t(i)];
        return shown(li) && L < li.L + li.w && li.L < L + w && T < li.T + h_ && li.T < T + h_;
    }

    std::vector<Label>& labels_;
    int h_, bw_, bh_;
};

// Anchors beyond this many pixels from the bitmap's corner are left where they stand.
constexpr double maxLabelPixel = 1e6;

}  // namespace

void placelabels(grcontext* grc, TCanvas& canvas) {
    std::vector<Label> labels;
    int h = 0;
    for (auto& op : grc->grobjects) {
        grobject& o = *op;
        if (o.otyp != otype::Txt || !o.visible || outside(grc, o.x1r, o.y1r)) continue;
        double x = o.x1r, y = o.y1r;
        toscreen(grc, x, y);
        // A label far off the bitmap (a scale gone wild) has no box to find, and its pixel
        // would not fit an int.
        if (!(std::fabs(x) < maxLabelPixel && std::fabs(y) < maxLabelPixel)) continue;
        if (labels.size() >= 200) return;  // more than 200: each stays where it stands
        Label l;
        l.obj = &o;
        labels.push_back(l);
    }
    if (labels.empty()) return;
    for (Label& l : labels) {
        double x = l.obj->x1r, y = l.obj->y1r;
        toscreen(grc, x, y);
        l.ax = int(x);
        l.ay = int(y);
        const QSizeF s = canvas.textSize(l.obj->text);
        l.w = int(s.width());
        h = int(s.height());
    }
    for (Label& l : labels) {
        l.hasbox = true;
        l.L = l.ax + 4;
        l.T = l.ay - 4;
    }
    Placer(labels, h, canvas.width, canvas.height).arrangelabels();
    for (Label& l : labels) {
        if (l.hasbox && !l.displaced) {
            l.obj->x1 = (l.L - 60) / grc->scalex + grc->xscalestart;
            l.obj->y1 = (grc->height + 70 - l.T) / grc->scaley + grc->yscalestart;
        } else {
            l.obj->x1 = l.obj->x1r;
            l.obj->y1 = l.obj->y1r;
        }
    }
}

namespace graphdraw {

std::vector<QRectF> labelboxes(grcontext* grc, const TCanvas& canvas) {
    std::vector<QRectF> boxes;
    for (const auto& op : grc->grobjects) {
        const grobject& o = *op;
        if (o.otyp != otype::Txt || !o.visible || outside(grc, o.x1r, o.y1r)) continue;
        double x = o.x1, y = o.y1;
        toscreen(grc, x, y);
        if (!drawable(x, y)) continue;
        boxes.emplace_back(QPointF(x, y), canvas.textSize(o.text));
    }
    return boxes;
}

}  // namespace graphdraw
