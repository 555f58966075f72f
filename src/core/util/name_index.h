// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Positions of the names of a list, looked up without regard to case, so that
// a file naming many entries of a long list is read in time proportional to
// its size. The first of names equal without regard to case wins.
#pragma once

#include "util/text.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gbx {

class NameIndex {
  public:
    explicit NameIndex(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i)
            index_.emplace(UpperCase(names[i]), int(i));
    }
    // Position of name in the list, -1 when absent.
    int Find(std::string_view name) const {
        const auto it = index_.find(UpperCase(name));
        return it == index_.end() ? -1 : it->second;
    }

  private:
    std::unordered_map<std::string, int> index_;
};

} // namespace gbx
