// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/drawn_content.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace gbx {

namespace {

// Mixes 64-bit words (the finaliser of MurmurHash3 per word); fast enough to
// run over hundreds of thousands of points on every repaint.
class Hasher {
  public:
    void word(std::uint64_t w) {
        // Each word is mixed with the current state, so the result depends on the order of the
        // words as well as on their values.
        h_ ^= w + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        h_ ^= h_ >> 33;
        h_ *= 0xFF51AFD7ED558CCDull;
        h_ ^= h_ >> 33;
    }
    void number(double v) {
        std::uint64_t w;
        // The bit pattern is hashed, so 0.0 and -0.0 count as different drawings.
        std::memcpy(&w, &v, sizeof w);
        word(w);
    }
    template <class T> std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>> value(T v) {
        // Integers, bools and enums are widened to 64 bits; a negative int sign-extends.
        word(std::uint64_t(v));
    }
    void text(const std::string& s) {
        // The length goes first, so neighbouring texts split differently ("ab","c" against
        // "a","bc") hash differently.
        word(s.size());
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            word(w);
        }
        std::uint64_t rest = 0;
        // The last 0 to 7 bytes are zero-padded into one word; a length that is a multiple of 8
        // still adds a zero word.
        std::memcpy(&rest, s.data() + i, s.size() - i);
        word(rest);
    }
    std::uint64_t result() const { return h_; }

  private:
    std::uint64_t h_ = 0x243F6A8885A308D3ull;
};

void Axis(Hasher& h, const ChartAxis& a) {
    h.text(a.Title);
    h.value(a.Automatic);
    h.number(a.Minimum);
    h.number(a.Maximum);
    h.number(a.Increment);
    h.value(a.LabelSeparation);
    h.text(a.LabelFormat);
    h.value(a.MajorGrid);
    h.value(a.MinorGrid);
    h.value(a.MinorTickCount);
    h.value(a.AxisPenWidth);
    h.value(a.TitleSize);
    h.value(a.LabelSize);
    h.value(a.LabelsFromSeries0);
    h.value(a.LabelAngle);
}

} // namespace

std::uint64_t DrawnContentHash(const ChartModel& chart, int legendFirst) {
    Hasher h;
    h.value(legendFirst);
    // Counts precede their lists for the same reason as a text's length: items cannot slide from
    // one list into the next.
    h.value(chart.TitleLines.size());
    for (const std::string& t : chart.TitleLines)
        h.text(t);
    Axis(h, chart.Bottom);
    Axis(h, chart.Left);
    h.value(chart.ShowLegend);
    h.value(chart.FillColor);
    h.value(chart.PenColor);
    h.value(chart.GridColor);
    h.value(chart.Series.size());
    for (const ChartSeries& s : chart.Series) {
        h.text(s.Title);
        h.value(s.Color);
        h.value(s.PenWidth);
        h.value(s.Pointer);
        h.value(s.PointerVisible);
        h.value(s.OutlineVisible);
        h.value(s.Active);
        h.value(s.ShowInLegend);
        h.value(s.DrawLine);
        h.value(s.Points.size());
        for (const XYCoord& p : s.Points) {
            h.number(p.X);
            h.number(p.Y);
        }
        h.value(s.PointTexts.size());
        for (const std::string& t : s.PointTexts)
            h.text(t);
    }
    return h.result();
}

} // namespace gbx
