// The changed main, as a function, so that the check can run it and read
// what it prints.
#pragma once

void story();
