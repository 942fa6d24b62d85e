/*
 * Hands out each platform service from one process-wide PlatformServices record, falling back to a
 * built-in default wherever that record's pointer is null. The defaults are a clock built from the
 * system wall time, prompts printed to standard error that always answer true, a cursor and
 * progress window that do nothing, settings held in memory, and spelling that accepts every word.
 * Install swaps the whole record and returns the previous one, which is how ScopedPlatform puts it
 * back.
 */
#include "routines/Platform.h"

#include <chrono>
#include <ctime>
#include <iostream>

#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

class SystemClock final : public Clock {
public:
    // Local wall-clock time, as the user reads it, counted from 30 December 1899.
    double Now() const override {
        // Only whole seconds are kept, so Now never carries a fraction of a second.
        const std::time_t now = static_cast<std::time_t>(sys::WallClock() / 1'000'000'000);
        const std::tm local = sys::LocalTime(now);
        const std::chrono::year_month_day date{std::chrono::year{local.tm_year + 1900},
                                               std::chrono::month{unsigned(local.tm_mon + 1)},
                                               std::chrono::day{unsigned(local.tm_mday)}};
        constexpr std::chrono::sys_days epoch{std::chrono::year{1899} / 12 / 30};
        // Example: 31 December 1899 at 18:00 local gives days 1 and seconds 64800, so Now returns
        // 1.75.
        const double days = (std::chrono::sys_days{date} - epoch).count();
        const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
        return days + seconds / 86400.0;
    }
};

class StandardErrorPrompts final : public UserPrompts {
public:
    // Always true, so every question takes its first button when no prompts are installed,
    // whatever buttons were asked for.
    bool Ask(const std::string& caption, const std::string& text, MessageButtons) override {
        std::cerr << caption << ": " << text << '\n';
        return true;
    }
};

class NoBusyCursor final : public BusyCursor {
public:
    void Begin() override {}
    void End() override {}
};

class NoProgress final : public ProgressSink {
public:
    void ShowProgress(bool) override {}
    void HideProgress() override {}
    void ReportProgress(std::uint64_t, std::uint64_t) override {}
};

class EveryWordKnown final : public Spelling {
public:
    bool IsKnown(std::string_view) const override { return true; }
    std::vector<std::string> Suggestions(std::string_view) const override { return {}; }
    void Accept(std::string_view, bool) override {}
};

PlatformServices& InstalledServices() {
    // A function-local static, so the record exists on first use whatever order static objects are
    // initialised in.
    static PlatformServices services;
    return services;
}

}  // namespace

const Locale& Platform::CurrentLocale() {
    const Locale* locale = InstalledServices().locale;
    return locale ? *locale : Locale::BritishEnglish();
}

// Each accessor reads the record on every call, so an Install takes effect at once; the fallback
// is made on first use and lives until the program ends.
Clock& Platform::CurrentClock() {
    static SystemClock fallback;
    Clock* clock = InstalledServices().clock;
    return clock ? *clock : fallback;
}

UserPrompts& Platform::Prompts() {
    static StandardErrorPrompts fallback;
    UserPrompts* prompts = InstalledServices().prompts;
    return prompts ? *prompts : fallback;
}

BusyCursor& Platform::Busy() {
    static NoBusyCursor fallback;
    BusyCursor* cursor = InstalledServices().busyCursor;
    return cursor ? *cursor : fallback;
}

ProgressSink& Platform::Progress() {
    static NoProgress fallback;
    ProgressSink* progress = InstalledServices().progress;
    return progress ? *progress : fallback;
}

SettingsStore& Platform::Settings() {
    static MemorySettingsStore fallback;
    SettingsStore* settings = InstalledServices().settings;
    return settings ? *settings : fallback;
}

Spelling& Platform::CurrentSpelling() {
    static EveryWordKnown fallback;
    Spelling* spelling = InstalledServices().spelling;
    return spelling ? *spelling : fallback;
}

PlatformServices Platform::Installed() { return InstalledServices(); }

// Only the pointers are copied; the services stay owned by the caller and must outlive the time
// they are installed.
PlatformServices Platform::Install(const PlatformServices& services) {
    PlatformServices previous = InstalledServices();
    InstalledServices() = services;
    return previous;
}

}  // namespace vantaro
