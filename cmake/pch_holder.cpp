// The precompiled header holders compile this file alone; it has nothing of its own.
