#pragma once
// Copying an object's properties straight from another, with the result a save and load gives.
class TqvxComponent;

// Makes Dest what Dest->Assign(Source) makes it (the source written as template XML without its
// children and read back), property by property and without the text in between: the values
// the template text would round (floats to 15 digits, a text's last line break, references by
// name) come out as rounded, and the same setters run in the same order while Dest is loading.
// For copying many objects in a run, where a save and load per object costs more than the run.
void qvxAssignDirect(TqvxComponent *Dest, TqvxComponent *Source);
