/*
 * Builds one RGBA picture out of many screenshots, a grid of reduced pictures with their labels
 * underneath. Compose sizes the cells by the largest picture and the label with the most lines,
 * paints the backdrop, then hands each entry to Blit for its picture and to Label for each line of
 * text. Label moves a pen along the line and Glyph draws each letter from the font atlas. They all
 * write into the same sheet through At, which checks no bounds, so the loops clip before they call
 * it.
 */
#include "tools/levels/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tavimo {
namespace {

constexpr std::uint8_t kBackdrop[3] = {24, 38, 44};
constexpr std::uint8_t kInk[3] = {235, 240, 242};

// Points at the red byte of a pixel, four bytes a pixel, rows from the top: x 3, y 2 in a picture
// 10 wide is byte (2 * 10 + 3) * 4 = 92. The casts come before the products so that these are not
// worked out in int.
std::uint8_t* At(engine::CapturedImage& image, int x, int y) {
    return &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
}

}  // namespace

engine::CapturedImage ContactSheet::Compose(const std::vector<SheetEntry>& entries) const {
    // Starting at 1 keeps the sheet from having no size when there are no entries.
    int cellWidth = 1, cellHeight = 1;
    for (const SheetEntry& e : entries) {
        cellWidth = std::max(cellWidth, e.picture.width / kShrink);
        cellHeight = std::max(cellHeight, e.picture.height / kShrink);
    }
    // Room under each picture for the longest label: two lines fit kLabelHeight.
    int lines = 1;
    for (const SheetEntry& e : entries) lines = std::max(lines, 1 + static_cast<int>(std::count(e.label.begin(), e.label.end(), '\n')));
    // Three lines need 3 * 14 + 34 - 28 = 48 pixels; one or two keep the usual 34.
    const int labelHeight = std::max(kLabelHeight, lines * kLineHeight + kLabelHeight - 2 * kLineHeight);
    const int columns = std::min<int>(kColumns, std::max<int>(1, static_cast<int>(entries.size())));
    // Rounds up: 9 entries in 8 columns give (9 + 7) / 8 = 2 rows. No entries give 0 rows, which
    // the height below raises to 1.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    engine::CapturedImage sheet;
    sheet.width = columns * cellWidth;
    sheet.height = std::max(1, rows) * (cellHeight + labelHeight);
    sheet.rgba.resize(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4);
    // Alpha is set here once; Blit and Glyph write only the three colours, so the sheet stays
    // opaque.
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) std::copy(kBackdrop, kBackdrop + 3, At(sheet, x, y)), At(sheet, x, y)[3] = 255;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int left = static_cast<int>(i) % columns * cellWidth;
        const int top = static_cast<int>(i) / columns * (cellHeight + labelHeight);
        Blit(entries[i].picture, left, top, sheet);
        std::stringstream lines(entries[i].label);
        // Counted from the cell's height, not the picture's own, so the labels of a row line up
        // under pictures of different heights.
        int baseline = top + cellHeight + kLineHeight;
        for (std::string line; std::getline(lines, line); baseline += kLineHeight)
            Label(line, left + cellWidth / 2, baseline, sheet);
    }
    return sheet;
}

// Each thumbnail pixel is the mean of the kShrink × kShrink pixels it stands for.
void ContactSheet::Blit(const engine::CapturedImage& picture, int left, int top, engine::CapturedImage& sheet) const {
    // Rounding down leaves out an odd last column or row, so the source pixels read below stay
    // inside the picture.
    const int width = picture.width / kShrink, height = picture.height / kShrink;
    for (int y = 0; y < height && top + y < sheet.height; ++y)
        for (int x = 0; x < width && left + x < sheet.width; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy)
                for (int dx = 0; dx < kShrink; ++dx) {
                    const size_t i = (static_cast<size_t>(y * kShrink + dy) * static_cast<size_t>(picture.width) +
                                      static_cast<size_t>(x * kShrink + dx)) * 4;
                    for (int c = 0; c < 3; ++c) sum[c] += picture.rgba[i + static_cast<size_t>(c)];
                }
            std::uint8_t* out = At(sheet, left + x, top + y);
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / (kShrink * kShrink));
        }
}

// The font's advances are in pixels of its bake size, hence the scaling. Label must advance its
// pen by the same scale, or the text would not be centred.
float ContactSheet::TextWidth(const std::string& text) const {
    float width = 0.0f;
    for (unsigned char c : text) width += font_.Find(c, false).advance;
    return width * kLabelPixels / font_.GetBakeSize();
}

void ContactSheet::Label(const std::string& text, int centreX, int baseline, engine::CapturedImage& sheet) const {
    // The pen stays a float along the whole line; only Glyph rounds, letter by letter, so rounding
    // errors do not add up.
    float pen = static_cast<float>(centreX) - TextWidth(text) / 2.0f;
    for (unsigned char c : text) {
        const engine::Glyph& glyph = font_.Find(c, false);
        Glyph(glyph, pen, baseline, sheet);
        pen += glyph.advance * kLabelPixels / font_.GetBakeSize();
    }
}

// The glyph's coverage, sampled from the atlas at the label's size, blends ink over the sheet.
void ContactSheet::Glyph(const engine::Glyph& glyph, float penX, int baseline, engine::CapturedImage& sheet) const {
    const float scale = kLabelPixels / font_.GetBakeSize();
    const int x0 = static_cast<int>(std::floor(penX + glyph.offsetMin.x * scale));
    const int x1 = static_cast<int>(std::ceil(penX + glyph.offsetMax.x * scale));
    // Glyph offsets grow upwards from the baseline but image rows grow downwards, so the larger
    // offset gives the top row. With the baseline at 100, a top of 8.3 gives 100 - 9 = 91: the box
    // is rounded outwards so that no edge is lost.
    const int y0 = baseline - static_cast<int>(std::ceil(glyph.offsetMax.y * scale));
    const int y1 = baseline - static_cast<int>(std::floor(glyph.offsetMin.y * scale));
    const auto coverage = [&](float fx, float fy) {
        const float u = glyph.uvMin.x + (glyph.uvMax.x - glyph.uvMin.x) * fx / static_cast<float>(std::max(1, x1 - x0));
        const float v = glyph.uvMin.y + (glyph.uvMax.y - glyph.uvMin.y) * fy / static_cast<float>(std::max(1, y1 - y0));
        // Takes the nearest atlas pixel; the clamp keeps a coordinate of exactly 1 on the last
        // one.
        const int ax = std::clamp(static_cast<int>(u * static_cast<float>(font_.GetWidth())), 0, font_.GetWidth() - 1);
        const int ay = std::clamp(static_cast<int>(v * static_cast<float>(font_.GetHeight())), 0, font_.GetHeight() - 1);
        return font_.GetPixels()[static_cast<size_t>(ay * font_.GetWidth() + ax)] / 255.0f;
    };
    // Only the loop is clipped to the sheet. Samples are still measured from x0 and y0, so a
    // letter cut by the edge keeps its shape.
    for (int y = std::max(0, y0); y < std::min(sheet.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(sheet.width, x1); ++x) {
            // Four samples a pixel keep the small letters from breaking up.
            float a = 0.0f;
            for (float dy : {0.25f, 0.75f})
                for (float dx : {0.25f, 0.75f}) a += coverage(static_cast<float>(x - x0) + dx, static_cast<float>(y - y0) + dy);
            a /= 4.0f;
            std::uint8_t* out = At(sheet, x, y);
            // Coverage 0 leaves the pixel as it is and 1 gives pure ink; half over the backdrop's
            // red is 24 + 211 * 0.5 = 129.5, rounded to 130.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(std::lround(out[c] + (kInk[c] - out[c]) * a));
        }
}

}  // namespace tavimo
