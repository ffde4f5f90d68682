package sparvel.utils { public native function getTimer():int; }
