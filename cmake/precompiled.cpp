// Gives a translation unit to the targets that only carry a precompiled header.
