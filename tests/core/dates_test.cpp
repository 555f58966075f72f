// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace gbx;

TEST(UpdateTime, Parse) {
    const struct {
        const char* Text;
        std::optional<double> Days;
    } cases[] = {
        {"30.12.1899", 0},
        {"01.01.1900", 2},
        {"29.02.2024", 45351},
        {" 29.02.2024 12:00:00 ", 45351.5},
        {"1.3.2024 6:00", 45352.25},
        {"29.12.1899 18:00:00", -0.25},
        {"31.12.9999", 2958465},
        {"29.02.2023", std::nullopt},
        {"31.04.2024", std::nullopt},
        {"12.03.24", std::nullopt},
        {"12.03.20245", std::nullopt},
        {"12.03.2024T10:00", std::nullopt},
        {"12.03.2024 24:00", std::nullopt},
        {"12.03.2024 10:60", std::nullopt},
        {"12.03.2024 10:00:", std::nullopt},
        {"12/03/2024", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // ParseUpdateTime returns a day number counted from day 0, with the time of day as a
        // fraction, so 6:00 adds 0.25. Blanks around the text are allowed. A time on the day
        // before day 0 gives a negative value, such as -0.25. It gives nullopt for an impossible
        // day, a year of other than four digits, hour 24, minute 60, a trailing colon, other
        // separators, or empty text.
        const auto got = ParseUpdateTime(c.Text);
        ASSERT_EQ(got.has_value(), c.Days.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.Days, 1e-9);
        }
    }
}

TEST(UpdateTime, Format) {
    const struct {
        double Days;
        const char* Text;
    } cases[] = {
        {0, "30.12.1899"},
        {45351.5, "29.02.2024 12:00:00"},
        {45351 + (14 * 3600 + 5 * 60 + 9) / 86400.0, "29.02.2024 14:05:09"},
        {45351.999999999, "01.03.2024"}, // rounds to the next midnight
        {-0.25, "29.12.1899 18:00:00"},
        {2958465.5, "31.12.9999 12:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "30.12.1899"},
        {1e300, "30.12.1899"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // FormatUpdateTime rounds to whole seconds and writes the time only when it does not round
        // to midnight. NaN and far-out values give day 0. Each text it writes must parse back and
        // format to itself.
        EXPECT_EQ(FormatUpdateTime(c.Days), c.Text);
        const auto back = ParseUpdateTime(c.Text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(FormatUpdateTime(*back), c.Text);
    }
}

TEST(UpdateTime, NowIsAPlausibleDay) {
    // The current time changes at every run, so it is only checked to fall between two day numbers
    // from DaysFromDate.
    const double now = NowAsDays();
    EXPECT_GT(now, double(DaysFromDate(2024, 1, 1)));
    EXPECT_LT(now, double(DaysFromDate(2200, 1, 1)));
}
