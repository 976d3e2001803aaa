// yami_empty_window: the least an SDL program does to show a window, drawn with SDL's software
// renderer at the game's size: the limit the start-up benchmarks measure the game against. It says
// "window: first frame shown" on standard error as the game does, and ends at the window's close.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>

int main() {
  // As the game draws on a display without direct rendering: to the window's surface, no GL at all.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "empty window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "empty window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "window: first frame shown\n");
  for (SDL_Event event; SDL_WaitEvent(&event) != 0;)
    if (event.type == SDL_QUIT) break;
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
