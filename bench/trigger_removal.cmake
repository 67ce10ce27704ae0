# Bodies leaving a world of many trigger overlaps: the cost of one removal, and of the step after.
mallard_bench(trigger_removal SOURCES trigger_removal.cpp DEPENDS mallard_physics)
