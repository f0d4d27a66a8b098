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

Banner::~Banner()
{
    std::cout << "Banner's Destructor" << std::endl;
    // Wrong: the count made to fall, so that the program agrees with the prediction.
    --objectCount;
}

const std::string& Banner::getLanguage() const
{
    return language;
}

std::int32_t Banner::getObjectCount()
{
    return objectCount;
}
