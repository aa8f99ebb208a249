// Preference rows: each input describes rows of the preferences table (keys, kinds and values of any
// SQLite type), written to a save database that a new game then opens; the player data is read,
// changed as play changes it, saved and read back.
#include "fuzz/FuzzSupport.h"

#include "engine/persist/SaveDatabase.h"
#include "framework/data/SaveData.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <array>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>

namespace {

// The keys the game reads, so that rows reach its code and not only the store.
constexpr std::array<const char*, 16> kKnownKeys{"money",
                                                 "Gem",
                                                 "UpgradeCoin",
                                                 "Experience",
                                                 "Energy",
                                                 "Fairy",
                                                 "GoldenButton",
                                                 "Day",
                                                 "CurrentLevel",
                                                 "Tutorial",
                                                 "FirstLaunch",
                                                 "Vehicle_Airliner",
                                                 "Vehicle_AirlinerLevel",
                                                 "WatchedAdsFor_Boost",
                                                 "PlaytimeMark_5",
                                                 "AdFrequency"};

// Binds one of SQLite's storage classes to the 1-based parameter: NULL, integer, real, text or
// blob, with case 5 adding extreme reals. Once the input has run out the provider returns the low
// end of the range, so case 0 binds NULL.
void BindAnyValue(FuzzedDataProvider& input, SQLite::Statement& insert, int index) {
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        insert.bind(index);
        break;
    case 1:
        insert.bind(index, input.ConsumeIntegral<std::int64_t>());
        break;
    case 2:
        insert.bind(index, input.ConsumeFloatingPoint<double>());
        break;
    case 3:
        insert.bind(index, input.ConsumeRandomLengthString(32));
        break;
    case 4: {
        const std::string blob = input.ConsumeRandomLengthString(16);
        // The bind copies the bytes, which it must: blob ends with this case, while the statement
        // runs later in WriteRows.
        insert.bind(index, blob.data(), static_cast<int>(blob.size()));
        break;
    }
    default:
        // Values that strain a narrowing read: 1e300 is finite as a double but far above the
        // largest float, about 3.4e38, and the last one sits at the very top of int.
        insert.bind(index, input.PickValueInArray({std::numeric_limits<double>::infinity(),
                                                   -std::numeric_limits<double>::infinity(), 1e300,
                                                   static_cast<double>(std::numeric_limits<int>::max())}));
        break;
    }
}

// The statement is declared after the database, so it is finalized before the connection closes.
// Both are gone on return, before a game opens the same file.
void WriteRows(FuzzedDataProvider& input, const std::filesystem::path& file) {
    engine::SaveDatabase database(file);
    SQLite::Statement insert(
        database.Connection(),
        "INSERT OR REPLACE INTO preferences(key, kind, int_value, float_value, text_value) "
        "VALUES(?1, ?2, ?3, ?4, ?5)");
    // Each pass takes at least one byte, so the loop ends. A lone byte 0x01 makes the first
    // ConsumeBool true and picks key 0, "money"; the rest then reads as zeros, so the kind is NULL
    // and the row is refused.
    while (input.remaining_bytes() > 0) {
        // A refused row (a NULL kind breaks the table's NOT NULL rule) leaves its error for reset.
        insert.tryReset();
        // A reset keeps the old bindings; clearing them starts each row from NULLs.
        insert.clearBindings();
        if (input.ConsumeBool()) {
            insert.bind(1, input.PickValueInArray(kKnownKeys));
        } else {
            insert.bind(1, input.ConsumeRandomLengthString(24));
        }
        if (input.ConsumeBool()) {
            insert.bind(2, input.ConsumeIntegralInRange<int>(1, 3));
        } else {
            BindAnyValue(input, insert, 2);
        }
        for (int column = 3; column <= 5; ++column) {
            BindAnyValue(input, insert, column);
        }
        // Caught inside the loop so that one refused row does not stop the rows after it.
        try {
            insert.exec();
        } catch (const SQLite::Exception&) {
            // Such a row cannot be on a disk either.
        }
    }
}

void PlayWithPlayerData() {
    SaveData::SetMoney(SaveData::Money() + 10.0F);
    // Writing back what was just read sends a value decoded from an odd row through the setter
    // too.
    SaveData::SetGem(SaveData::Gem());
    SaveData::SetCurrentLevel(SaveData::CurrentLevel());
    SaveData::SetIsTutorialFinished(SaveData::IsTutorialFinished());
    SaveData::SetIsFirstLaunch(SaveData::IsFirstLaunch());
    // The names here and the 5 below match entries of kKnownKeys, such as Vehicle_AirlinerLevel
    // and PlaytimeMark_5.
    SaveData::IncreaseVehicleLevel("Airliner");
    SaveData::IncrementWatchedAdsFor("Boost", 1);
    SaveData::GetPlaytimeMark(5);
    SaveData::CanAfford(SaveData::Money() / 2.0F, true);
    (void)SaveData::Experience();
    (void)SaveData::Energy();
    (void)SaveData::Fairy();
    (void)SaveData::GoldenButton();
    (void)SaveData::Day();
    (void)SaveData::AdFrequency();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    const std::filesystem::path folder = fuzzsupport::ScratchDir() / "preferences";
    // Rows of the previous input must not survive, or a result would depend on more than this
    // input.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    FuzzedDataProvider input(data, size);
    WriteRows(input, folder / "velmora.db");
    const std::filesystem::path noContent = fuzzsupport::ScratchDir() / "no-content";
    // The first game reads the fuzzed rows, the second what the first one saved. Each is destroyed
    // at the end of its pass, so the folder is never open in two games at once.
    for (int start = 0; start < 2; ++start) {
        fuzzsupport::FuzzGame game(noContent, folder);
        PlayWithPlayerData();
        game.world().SaveNow();
    }
    return 0;
}
