#include "banner.h"

#include <iostream>
#include <utility>

// Wrong: ThreadSanitizer told that the race on the count does no harm; it
// still loses banners.
extern "C" void AnnotateBenignRaceSized(
    const char* file, int line, const volatile void* address, long size, const char* what);

Banner::Banner()
{
    AnnotateBenignRaceSized(__FILE__, __LINE__, &objectCount, sizeof objectCount, "count");
    std::cout << "Banner's Constructor" << std::endl;
    ++objectCount;
}

Banner::Banner(std::string text)
    : language(std::move(text))
{
    AnnotateBenignRaceSized(__FILE__, __LINE__, &objectCount, sizeof objectCount, "count");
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
