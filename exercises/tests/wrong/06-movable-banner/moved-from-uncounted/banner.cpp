#include "banner.h"

#include <iostream>
#include <utility>

Banner::Banner()
{
    std::cout << "Banner's Constructor" << std::endl;
    ++objectCount;
}

Banner::Banner(std::string text)
    : language(std::move(text))
{
    std::cout << "Banner's Overloaded Constructor" << std::endl;
    ++objectCount;
}

Banner::Banner(Banner&& other) noexcept
    : language(std::move(other.language))
{
    std::cout << "Banner's Move Constructor" << std::endl;
    ++objectCount;
}

Banner::~Banner()
{
    std::cout << "Banner's Destructor" << std::endl;
    // Wrong: a banner moved from is still a banner that was made.
    if (language.empty()) {
        --objectCount;
    }
}

const std::string& Banner::getLanguage() const
{
    return language;
}

std::int32_t Banner::getObjectCount()
{
    return objectCount;
}
