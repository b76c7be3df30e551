// Brindlepost: the desktop import program. Start-up lives in runtime/.
#include <cstdio>

int main() {
  std::puts("Brindlepost");
  return 0;
}
