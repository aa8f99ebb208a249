#pragma once

#include <cstddef>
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

    // Names are ordered by length first, so that most probes compare two lengths and only names of the
    // same length compare their characters.
    static int Order(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return a.size() < b.size() ? -1 : 1;
        }
        return a.compare(b);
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
