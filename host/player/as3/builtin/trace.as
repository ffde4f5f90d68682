package { public native function trace(...values):void; }
