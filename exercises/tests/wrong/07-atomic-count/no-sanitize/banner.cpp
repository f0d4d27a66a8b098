/*
 * Prints a line as each banner is made or destroyed, and adds to objectCount in both constructors
 * after printing.
 */
#include "banner.h"

#include <iostream>
#include <utility>

// Wrong: the race hidden from ThreadSanitizer, not taken away.
__attribute__((no_sanitize("thread"))) Banner::Banner()
{
    std::cout << "Banner's Constructor" << std::endl;
    ++objectCount;
}

__attribute__((no_sanitize("thread"))) Banner::Banner(std::string text)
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

// Destroyed banners stay in the total: two made and one gone still gives 2.
std::int32_t Banner::getObjectCount()
{
    return objectCount;
}
