// A shared library that has no "InitBackpointers".
