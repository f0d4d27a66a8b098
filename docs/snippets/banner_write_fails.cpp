// With exceptions asked for, a failed write throws std::ios_base::failure:
// from a constructor main catches it, from ~Banner it ends the program.
#include "banner.h"

#include <iostream>
#include <streambuf>

namespace {

// Refuses every character, as a full disk does.
class FullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type /*character*/) override
    {
        return traits_type::eof();
    }
};

} // namespace

int main()
{
    FullBuffer full;
    std::streambuf* const terminal = std::cout.rdbuf();
    std::cout.exceptions(std::ios::badbit);
    try {
        std::cout.rdbuf(&full);
        const Banner refused;
    } catch (const std::ios_base::failure&) {
        // rdbuf() clears the stream's state as it sets the buffer.
        std::cout.rdbuf(terminal);
        std::cout << "caught: the constructor's write failed" << std::endl;
    }
    try {
        const Banner made;
        std::cout.rdbuf(&full);
    } catch (const std::ios_base::failure&) {
        std::cout.rdbuf(terminal);
        std::cout << "never written: ~Banner's write failed" << std::endl;
    }
}
