// A banner that declares its love for something, with a count of every
// banner ever constructed.
#pragma once

#include <cstdint>
#include <string>

class Banner {
public:
    // Announces itself, counts itself and declares its love for C++.
    Banner();
    // Announces itself, counts itself and takes its text; by value, so the
    // caller's string is copied once and moved in.
    explicit Banner(std::string text);
    // Announces itself; the count goes on including this banner.
    ~Banner();

    // A copy would be a banner that was never announced nor counted.
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    const std::string& getLanguage() const;
    // How many banners have been constructed so far, destroyed ones included.
    static std::int32_t getObjectCount();

private:
    // What the default constructor leaves; the overloaded one replaces it.
    std::string language = "C++";
    // One count for the whole program, shared by every banner by design.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static inline std::int32_t objectCount = 0;
};
