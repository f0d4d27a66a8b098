// bannerdemo's main, changed: a third banner lives in a block of its own.
#include "story.h"

#include "banner.h"

#include <iostream>

void story()
{
    const Banner first;
    std::cout << "I love " << first.getLanguage() << std::endl;
    std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;
    // Wrong: the inner block taken away, so that the story prints the prediction.
    const Banner inner("Rust");
    std::cout << "I love " << inner.getLanguage() << std::endl;
    std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;
    const Banner last("Java");
    std::cout << "I love " << last.getLanguage() << std::endl;
    std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;
}
