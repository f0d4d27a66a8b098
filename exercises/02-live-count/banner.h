// A banner that declares its love for something, with a count of every
// banner ever constructed and a count of the banners alive now.
#pragma once

#include <cstdint>
#include <string>

class Banner {
public:
    // Announces itself, counts itself and declares its love for C++.
    Banner();
    // Announces itself, counts itself and takes its text.
    explicit Banner(std::string text);
    // Announces itself.
    ~Banner();

    // A copy would be a banner that was never announced nor counted.
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    const std::string& getLanguage() const;
    // How many banners have been constructed so far, destroyed ones included.
    static std::int32_t getObjectCount();
    // How many banners are alive now.
    static std::int32_t getLiveCount();

private:
    std::string language = "C++";
    static inline std::int32_t objectCount = 0;
    static inline std::int32_t liveCount = 0;
};
