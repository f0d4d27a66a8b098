/*
 * Counts constructions under one file-wide mutex that both constructors and the reader take, so a
 * plain integer can be shared between threads.
 */
#include "banner.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace {
std::mutex countGuard;
}

Banner::Banner()
{
    std::cout << "Banner's Constructor" << std::endl;
    {
        const std::lock_guard<std::mutex> lock(countGuard);
        ++objectCount;
    }
}

Banner::Banner(std::string text)
    : language(std::move(text))
{
    std::cout << "Banner's Overloaded Constructor" << std::endl;
    {
        const std::lock_guard<std::mutex> lock(countGuard);
        ++objectCount;
    }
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
    // The return value is copied out before the lock is released, so the read cannot overlap an
    // increment.
    const std::lock_guard<std::mutex> lock(countGuard);
    return objectCount;
}
