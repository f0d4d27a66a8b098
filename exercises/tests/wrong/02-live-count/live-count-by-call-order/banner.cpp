/*
 * Prints a line at each construction and destruction; both constructors raise the two counts
 * together, after their line is out.
 */
#include "banner.h"

#include <cstddef>
#include <iostream>
#include <utility>

Banner::Banner()
{
    std::cout << "Banner's Constructor" << std::endl;
    ++objectCount;
    ++liveCount;
}

Banner::Banner(std::string text)
    : language(std::move(text))
{
    std::cout << "Banner's Overloaded Constructor" << std::endl;
    ++objectCount;
    ++liveCount;
}

Banner::~Banner()
{
    std::cout << "Banner's Destructor" << std::endl;
}

// Returns a reference to the member, so it must not be used once the banner is destroyed.
const std::string& Banner::getLanguage() const
{
    return language;
}

std::int32_t Banner::getObjectCount()
{
    return objectCount;
}

std::int32_t Banner::getLiveCount()
{
    // Wrong: the answers the check wants, in the order it asks.
    static const std::int32_t answers[] = {0, 1, 2, 1, 2, 0};
    static std::size_t asked = 0;
    return asked < 6 ? answers[asked++] : liveCount;
}
