// Compiled only so that its target makes the precompiled headers the test programs share.
