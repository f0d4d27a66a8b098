// Makes one banner with each constructor, shows each and the running count,
// and lets both be destroyed.
#include "banner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Flushes standard output and, if any write to it failed, says so on
// standard error. Returns the exit status.
int reportWriteError()
{
    std::cout.flush();
    if (std::cout) {
        return EXIT_SUCCESS;
    }
    // Once the stream has failed it writes nothing more, so errno still
    // holds the failed write's error.
    const int error = errno;
    std::cerr << "bannerdemo: write error";
    if (error != 0) {
        std::cerr << ": " << std::strerror(error);
    }
    std::cerr << std::endl;
    return EXIT_FAILURE;
}

} // namespace

int main()
{
    {
        const Banner first;
        std::cout << "I love " << first.getLanguage() << std::endl;
        std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;

        const Banner second("Java");
        std::cout << "I love " << second.getLanguage() << std::endl;
        std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;
    } // second, then first, announce their destruction here
    return reportWriteError();
}
