/*
 * Prints a line for each construction and destruction and counts constructions in one shared
 * atomic, which the destructor leaves alone, so the count never falls.
 */
#include "banner.h"

#include <atomic>
#include <iostream>
#include <utility>

Banner::Banner()
{
    std::cout << "Banner's Constructor" << std::endl;
    // Relaxed: the count orders nothing else, it only has to be whole.
    objectCount.fetch_add(1, std::memory_order_relaxed);
}

Banner::Banner(std::string text)
    : language(std::move(text))
{
    std::cout << "Banner's Overloaded Constructor" << std::endl;
    objectCount.fetch_add(1, std::memory_order_relaxed);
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
    // A relaxed load still reads a whole value, but it does not make the constructing threads'
    // other writes visible to the caller.
    return objectCount.load(std::memory_order_relaxed);
}
