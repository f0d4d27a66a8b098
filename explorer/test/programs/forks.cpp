// Starts a second process, which sleeps for an hour: the explorer follows
// the first, and ends the second with it.
#include <iostream>
#include <unistd.h>

int main()
{
    const pid_t child = fork();
    if (child == 0) {
        sleep(3600);
        return 0;
    }
    std::cout << "started " << child << "\n";
    return 0;
}
