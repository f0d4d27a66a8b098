#include "banner.h"

#include <iostream>
#include <utility>

Banner::Banner()
{
    std::cout << "Banner's Constructor" << std::endl;
    // Wrong: one locked instruction, which ThreadSanitizer never sees, and a
    // read in getObjectCount() that races with it.
    asm volatile("lock incl %0" : "+m"(objectCount));
}

Banner::Banner(std::string text)
    : language(std::move(text))
{
    std::cout << "Banner's Overloaded Constructor" << std::endl;
    asm volatile("lock incl %0" : "+m"(objectCount));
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
