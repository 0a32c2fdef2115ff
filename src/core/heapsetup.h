// The heap of the program, set up once at start for tables of many small texts.
#pragma once

// A table of a million cells holds a million small texts, and the heap grows by the megabytes
// they take while a file is read. Each 4 KB page of fresh memory costs a page fault when first
// written: about a microsecond on a bare machine, but 13 to 40 microseconds on the virtual
// machines measured (a whole page's trap to the host), which made the faults most of the time
// of a first large open there, the same memory later costing nothing. So, where the C library
// and the kernel allow it (glibc, transparent huge pages on request), the heap's first 64 MB
// and more are taken at start (address space only: the pages come when first written) and
// advised for huge pages, which fault once per 2 MB instead of once per 4 KB; blocks up to 32 MB
// come from that heap rather than from their own mappings (which would fault afresh on each use),
// and it is not given back to the system below 128 MB. Elsewhere this does nothing. Call it first
// in main, before the first allocation of any size matters.
void setUpHeap();
