// A child process writes a line, and its parent, which waits for it,
// writes nothing at all: the line is the run's output all the same.
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

int main()
{
    const pid_t child = fork();
    if (child == 0) {
        std::cout << "from the child" << std::endl;
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return 0;
}
