/*
 * Traces construction and destruction on std::cout and counts the banners made; destroying one
 * does not lower the count.
 */
#include "banner.h"

#include <iostream>
#include <mutex>
#include <utility>

Banner::Banner()
{
    std::cout << "Banner's Constructor" << std::endl;
    // Wrong: the overloaded constructor changes the count without this lock.
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    ++objectCount;
}

// The text is moved into the member before the body runs, so language is already set when the line
// is printed.
Banner::Banner(std::string text)
    : language(std::move(text))
{
    std::cout << "Banner's Overloaded Constructor" << std::endl;
    ++objectCount;
}

Banner::~Banner()
{
    std::cout << "Banner's Destructor" << std::endl;
}

const std::string& Banner::getLanguage() const
{
    return language;
}

std::int32_t Banner::getObjectCount()
{
    return objectCount;
}
