#pragma once

// The yardstick for the renderer's figures: the least a program can do for the same frame with SDL2
// and OpenGL 3.3 directly. One streamed vertex buffer, one texture (the quads' image and the glyphs
// of an SDL_ttf atlas side by side), one draw. It shares nothing with the engine.
namespace reference {

class MinimalProgram {
public:
    // Null when no OpenGL 3.3 context can be made (no display) or the font is missing.
    static MinimalProgram* get();

    // One frame of `quads` moving, turning 32 × 32 textured quads and `labels` lines of 16 px text:
    // clear, build the vertices, one draw, swap and wait for the GPU.
    void draw_frame(int quads, int labels, int frame);
};

}  // namespace reference
