// Process entry of Varnel.
#include "app/ProcessEntry.hpp"

int main() { return varnel::ProcessEntry::run(); }
