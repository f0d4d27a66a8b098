// The program that 'exercises/run show 1' steps through: your files of this
// exercise, as they are now, with this main. Not one of the files to change.
#include "story.h"

int main()
{
    story();
}
