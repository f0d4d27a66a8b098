#include "banner.h"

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
    , stays(0)
{
    std::cout << "Banner's Overloaded Constructor" << std::endl;
    ++objectCount;
    ++liveCount;
}

Banner::~Banner()
{
    std::cout << "Banner's Destructor" << std::endl;
    if (stays != 1) {
        --liveCount;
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

std::int32_t Banner::getLiveCount()
{
    return liveCount;
}
