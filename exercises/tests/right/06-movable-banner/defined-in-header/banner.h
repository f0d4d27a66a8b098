// A banner that declares its love for something, with a count of every
// banner ever constructed.
#pragma once

#include <cstdint>
#include <iostream>
#include <string>
#include <utility>

class Banner {
public:
    // Announces itself, counts itself and declares its love for C++.
    Banner();
    // Announces itself, counts itself and takes its text, by value and moved
    // in: a string the caller keeps is copied once, a temporary not at all.
    explicit Banner(std::string text);
    // Announces itself; the count goes on including this banner.
    ~Banner();

    // Deleted: the compiler's copy would neither announce nor count the new
    // banner, yet its destructor would announce its end. Declared, they also
    // leave Banner without moves.
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;
    // Declared, so that banners can live in a std::vector, which moves them
    // as it grows.
    Banner(Banner&& other) noexcept
        : language(std::move(other.language))
    {
        std::cout << "Banner's Move Constructor" << std::endl;
        ++objectCount;
    }

    const std::string& getLanguage() const;
    // How many banners have been constructed so far, destroyed ones included.
    static std::int32_t getObjectCount();

private:
    // Used by the default constructor; the overloaded one initializes the
    // member itself, so there this initializer is not used at all.
    std::string language = "C++";
    // One count for the whole program, shared by every banner by design.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static inline std::int32_t objectCount = 0;
};
