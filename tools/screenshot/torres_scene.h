#pragma once
namespace screenshot {
// A battlefield with towers of every family firing at a mixed wave walking past them.
void torresScene();
}  // namespace screenshot
