#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VelmoraGame::EventSystem {

// The events of one payload kind by name. A lookup compares each name it probes once (a map compares
// twice), since events are raised by name every frame. An event stays where it is while names are
// added, so a listener may start listening to a new name while the event that calls it runs.
template <class Event>
class EventRegistry {
public:
    Event* Find(std::string_view name) {
        const Place place = Locate(name);
        return place.found ? &entries_[place.index]->event : nullptr;
    }

    Event& FindOrAdd(std::string_view name) {
        const Place place = Locate(name);
        if (!place.found) {
            const auto at = entries_.begin() + static_cast<std::ptrdiff_t>(place.index);
            entries_.insert(at, std::make_unique<Entry>(Entry{std::string(name), Event{}}));
        }
        return entries_[place.index]->event;
    }

    std::size_t count(std::string_view name) const { return Locate(name).found ? 1 : 0; }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        std::string name;
        Event event;
    };
    struct Place {
        std::size_t index = 0;
        bool found = false;
    };

    // Names are ordered by length first and then by whole words of their characters (the last word
    // overlapping the one before): most probes compare two lengths, and names of one length compare a
    // few words without a call to memcmp.
    static int Order(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return a.size() < b.size() ? -1 : 1;
        }
        constexpr std::size_t kWord = sizeof(std::uint64_t);
        if (a.size() < kWord) {
            for (std::size_t at = 0; at < a.size(); ++at) {
                if (a[at] != b[at]) {
                    return static_cast<unsigned char>(a[at]) < static_cast<unsigned char>(b[at]) ? -1 : 1;
                }
            }
            return 0;
        }
        for (std::size_t at = 0;; at += kWord) {
            const std::size_t from = std::min(at, a.size() - kWord);
            const std::uint64_t x = Word(a, from);
            const std::uint64_t y = Word(b, from);
            if (x != y) {
                return x < y ? -1 : 1;
            }
            if (from + kWord == a.size()) {
                return 0;
            }
        }
    }

    static std::uint64_t Word(std::string_view text, std::size_t at) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof(word));
        return word;
    }

    // Where the name is, or where it would go to keep the names in order.
    Place Locate(std::string_view name) const {
        std::size_t low = 0;
        std::size_t high = entries_.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            const int order = Order(entries_[middle]->name, name);
            if (order == 0) {
                return {middle, true};
            }
            if (order < 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return {low, false};
    }

    std::vector<std::unique_ptr<Entry>> entries_;
};

} // namespace VelmoraGame::EventSystem
