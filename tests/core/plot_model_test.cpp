// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/plot_model.h"

#include <gtest/gtest.h>

using namespace gbx;

namespace {

// Runs ParseLabel for each (mode, text) pair in turn on one tEquilibrium, so later labels add to
// the phases of earlier ones; a result other than Ok fails the test, but parsing still goes on
// with the next pair.
tEquilibrium Parse(std::initializer_list<std::pair<unsigned, std::string>> labels,
                   const PlotModel& m = PlotModel()) {
    tEquilibrium e;
    for (const auto& [mode, text] : labels)
        EXPECT_EQ(ParseLabel(m, mode, text, e), LabelResult::Ok);
    return e;
}

// Only the first PhaseCount names belong to the equilibrium; slots past the count take no part in
// the comparison.
std::vector<std::string> Phases(const tEquilibrium& e) {
    return {e.Phases.begin(), e.Phases.begin() + e.PhaseCount};
}

} // namespace

TEST(ParseLabel, SortsPhasesAndRemembersTheWrittenOrder) {
    // Mode 0 text gives positive coefficients and mode 1 negative ones. Phases are stored sorted
    // (Grt, Ky, Qz), while Order keeps each one's written position: Grt first, Ky third, Qz
    // second. That is how WrittenReaction rebuilds the text.
    const tEquilibrium e = Parse({{0, "2Grt+Qz"}, {1, "3Ky"}});
    EXPECT_EQ(Phases(e), (std::vector<std::string>{"Grt", "Ky", "Qz"}));
    EXPECT_EQ((std::vector<int>{e.Coefs[0], e.Coefs[1], e.Coefs[2]}), (std::vector<int>{2, -3, 1}));
    EXPECT_EQ((std::vector<int>{e.Order[0], e.Order[1], e.Order[2]}), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(WrittenReaction(e), "2Grt+Qz=3Ky");
}

TEST(ParseLabel, SegmentsAreCutToSixCharactersBeforeTheCoefficientIsTaken) {
    // "Garnets" keeps its first six characters. For "12Biotit" the cut gives "12Biot", and only
    // then is the coefficient 12 taken off, leaving "Biot".
    EXPECT_EQ(Phases(Parse({{0, "Garnets"}})), std::vector<std::string>{"Garnet"});
    const tEquilibrium e = Parse({{0, "12Biotit"}});
    EXPECT_EQ(Phases(e), std::vector<std::string>{"Biot"});
    EXPECT_EQ(e.Coefs[0], 12);
    // A repeated phase is stored twice, the new one before the old.
    const tEquilibrium twice = Parse({{0, "Qz+2Qz"}});
    EXPECT_EQ(Phases(twice), (std::vector<std::string>{"Qz", "Qz"}));
    EXPECT_EQ(twice.Coefs[0], 2);
    EXPECT_EQ(WrittenReaction(twice), "Qz+2Qz");
    // Empty segments are skipped.
    EXPECT_EQ(Phases(Parse({{0, "+Ky++Sil+"}})), (std::vector<std::string>{"Ky", "Sil"}));
}

TEST(ParseLabel, RefusesAnEleventhPhaseAndANamelessCoefficient) {
    tEquilibrium e;
    // Ten one-letter phases fill the equilibrium; the eleventh is refused and PhaseCount stays at
    // ten.
    EXPECT_EQ(ParseLabel(PlotModel(), 0, "A+B+C+D+E+F+G+H+I+J", e), LabelResult::Ok);
    EXPECT_EQ(ParseLabel(PlotModel(), 0, "K", e), LabelResult::TooManyPhases);
    EXPECT_EQ(e.PhaseCount, 10);
    tEquilibrium f;
    EXPECT_EQ(ParseLabel(PlotModel(), 0, "3", f), LabelResult::NoPhaseName);
}

TEST(ParseLabel, NamesGoThroughReplacementTableTwo) {
    PlotModel m;
    // Table two (index 1) is the one used. Of its two entries for "Gr" the later one wins, so Gr
    // becomes Gt and not Grt.
    m.ReplaceTables[1] = {{"Gr", "Grt"}, {"Bi", "Bt"}, {"Gr", "Gt"}};
    m.ReplaceTables[0] = {{"Qz", "Q"}}; // table 1 is not used for labels
    EXPECT_EQ(Phases(Parse({{0, "Gr+Bi+Qz"}}, m)), (std::vector<std::string>{"Bt", "Gt", "Qz"}));
}

TEST(FindEquilibrium, ComparesPhasesOnlyAndSearchesFromTheEnd) {
    PlotModel m;
    // Entries 0 and 2 hold the same phases, Ky and Sil, on other sides and with other
    // coefficients.
    m.Equilibria = {Parse({{0, "Ky"}, {1, "Sil"}}), Parse({{0, "Grt"}}), Parse({{0, "Sil+Ky"}})};
    EquilibriumIndex index(m.Equilibria);
    // The hash index answers as the search does, also for entries added later.
    const auto expect = [&](const tEquilibrium& probe, int found) {
        EXPECT_EQ(FindEquilibrium(m, probe), found);
        EXPECT_EQ(index.Find(probe), found);
    };
    // Both entries 0 and 2 match by phases; searching from the end returns 2.
    expect(Parse({{0, "2Ky+Sil"}}), 2);
    expect(Parse({{0, "Grt"}, {1, "Qz"}}), -1);
    expect(tEquilibrium(), -1);
    // Same names in other places, a prefix of the phases, a name cut at six bytes.
    expect(Parse({{0, "Ky+Ky"}}), -1);
    expect(Parse({{0, "Ky"}}), -1);
    // Garnets is cut to Garnet, which no entry holds until the one added further down.
    expect(Parse({{0, "Garnets+Ky"}}), -1);

    m.Equilibria.push_back(Parse({{0, "Grt"}, {1, "Qz"}}));
    // The index learns entries only through Add, each given with its position in Equilibria.
    index.Add(m.Equilibria.back(), 3);
    m.Equilibria.push_back(Parse({{0, "Grt"}}));
    index.Add(m.Equilibria.back(), 4);
    expect(Parse({{0, "Qz"}, {1, "Grt"}}), 3);
    // Grt now sits at entries 1 and 4; the later one is returned.
    expect(Parse({{0, "Grt"}}), 4);
    m.Equilibria.push_back(Parse({{0, "Garnet+Ky"}}));
    index.Add(m.Equilibria.back(), 5);
    expect(Parse({{0, "Garnets+Ky"}}), 5);
}

TEST(ClearPlots, KeepsEquilibriaAndAxisRange) {
    PlotModel m;
    m.Plots.resize(2);
    m.PlotFiles = {"a", "b"};
    m.PlotInfo = {"x", "y"};
    m.SeriesCurves = {{0, 0}};
    m.Equilibria.resize(3);
    m.AxisRange[0] = {1, 2};
    // The four per-plot lists are emptied, while Equilibria and AxisRange stay as they were.
    ClearPlots(m);
    EXPECT_TRUE(m.Plots.empty() && m.PlotFiles.empty() && m.PlotInfo.empty() &&
                m.SeriesCurves.empty());
    EXPECT_EQ(m.Equilibria.size(), 3u);
    EXPECT_EQ(m.AxisRange[0][1], 2);
}
