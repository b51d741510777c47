#include "bench/Figures.h"
#include "bench/GameProcess.h"
#include "engine/Engine.h"
#include "game/RegisterTypes.h"
#include "platform/host/Heap.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace fizzmere;

    // The children measure the game, so their heap behaves as the game's does.
    platform::KeepFreedLargeBlocksOutOfTheHeap();
    bench::AddMemoryChildTasks();
    bench::AddStartChildTasks();
    bench::AddFrameChildTasks();
    bench::AddLiveFeaturesChildTasks();
    if (argc > 2 && std::string_view(argv[1]) == "--child")
        return bench::RunChildTask(argc - 2, argv + 2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    game::RegisterAllTypes();

    // The standard output is for the figures alone.
    benchmark::ConsoleReporter timings(benchmark::ConsoleReporter::OO_None);
    timings.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&timings);
    Engine::Shutdown();
    return bench::PrintFigures() ? EXIT_SUCCESS : EXIT_FAILURE;
}
